#pragma once
// The consistency library's validators: small stateless tests on the texts
// of the register's records. Their rules differ on purpose from the general
// check-digit and text functions of the foundation (formatted numbers,
// untrimmed lengths, a letter set without K, W and Y), and the rule sets
// depend on those exact answers.
//
// "Trimmed length": several scans look at the first trimmed-length
// characters of the untrimmed text, leading blanks included.
#include "foundation/types/estabelecimento.h"

#include <QString>

class QListWidget;

namespace consiste {

QString SoNumeros(const QString& texto);
bool SoDigitos(const QString& texto);
bool TemDigito(const QString& texto);
bool TemDigitoNaoZero(const QString& texto);
bool TemLetra(const QString& texto);
bool TemEspaco(const QString& texto);
bool NaoRepeteCaractere(const QString& texto);
bool SemTresLetrasIguais(const QString& texto);
bool TextoSemDigitoNemTriplo(const QString& texto);
bool TextoValido(const QString& texto);
bool ValidaNumeroEndereco(const QString& texto);
QString TiraZerosEsquerda(const QString& texto);
bool IndicadorSim(const QString& texto);

bool ValidaCPFConsist(const QString& cpf);
bool ValidaCNPJConsist(const QString& cnpj);
bool ValidaPisPasepConsist(const QString& pis);
bool ValidaTituloEleitorConsist(const QString& titulo);  // digits only
// Year of the second date minus year of the first ("dd/mm/yyyy"); throws
// std::invalid_argument when either is not a date.
int AnosEntreDatas(const QString& primeira, const QString& segunda);
// Section caption of a finding code, or empty.
QString SecaoDaOcorrencia(const QString& codigo);
// State abbreviation of a 2-digit IBGE state code, or empty.
QString UFdoCodigo(const QString& codigo);
// "0021", "0022", "0024", "0026" for services 102, 101, 141, 125 with a
// characteristic other than "1"; "1" (no finding) otherwise.
QString CodigoOcorrenciaServico(const QString& servico, const QString& caracteristica);
// 10-digit code with its check digit (team codes); values above the 32-bit
// signed range are invalid, as they always were.
bool ValidaDigito10(const QString& texto);

// The "TODOS" first item of a check list: called from the list's check
// event with the state the first item had before. Checking it clears the
// other items; checking any other item while it is checked clears it.
void MarcaTodos(QListWidget* lista, bool primeiroAntes);

// What the establishment's equipment list lacks for a specialised service:
// `semEquipamento` (no counting item), `semQuantidade` (their existing
// quantities add up to nothing) and `semEquipamentoPuv` (a public-system
// service without an item marked for the public system). The mode flags
// widen which items count: `modoGrupo` the codes 02 to 10, `modo121` the
// alternatives of service 121 classifications 002 and 012/013.
void VerificaEquipamentoServico(const QString& indAmbPuv, const QString& indHospPuv, const QString& servico,
                                const QString& caracteristica, const QString& equipamento, const QString& unidadeId,
                                const QString& classificacao, bool modo121, bool modoGrupo,
                                const TEstabelecimento& estabelecimento, bool& semEquipamento, bool& semQuantidade,
                                bool& semEquipamentoPuv);

}  // namespace consiste
