#pragma once
// Check digits of the national identifiers the register records. Each answers
// a Boolean and accepts any text (malformed input is simply not valid).
#include <QString>

bool ValidaCNPJ(const QString& cnpj);          // empty, or 14 correct digits (not all zeros)
bool ValidaCPF(const QString& cpf);            // empty, or 11 correct digits
bool ValidaPisPasep(const QString& pis);       // empty, or 11 correct digits
bool ValidaCodigoKuve(const QString& codigo);  // 7 digits, the last one correct
bool ValidaTituloEleitor(const QString& titulo);  // digits only; two correct check digits
bool ValidaContaBB(const QString& conta);      // empty, or a correct check character
bool ValidaAgenciaBB(const QString& agencia);  // empty, or a correct check character
bool ValidaContaCaixa(const QString& agencia, const QString& conta);
bool ValidaContaCaixaOperacao(const QString& agencia, const QString& conta, const QString& operacao);
// The form of a postal code, which carries no check digit: 8 digits.
bool CepBemFormado(const QString& cep);

// The trimmed text with "0" put before it up to `tamanho` characters.
QString CompletaZerosEsquerda(const QString& texto, int tamanho);
