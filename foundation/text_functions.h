#pragma once
// Text and person-name functions shared by every subsystem.
#include <QString>

// Folds accented letters to plain ones and removes "`", "^", double quote and
// "'"; "ï" becomes a blank. Mode 1 also keeps only letters and blanks (a "."
// becomes a blank). Runs of blanks collapse to one; the result is trimmed.
QString RemoveAcentos(const QString& texto, int modo);

// 0 valid, 1 forbidden word, 2 invalid character or a character tripled (other
// than "I"), 3 only one word.
int ValidaNome(const QString& nome);
bool NomeComCaracteresValidos(const QString& nome);
bool ContemPalavraProibida(const QString& nome);

// True when the text repeats: kind 1 three equal characters (three equal
// digits do not count), kind 2 a pair three times (ABABAB), kind 3 a group of
// three three times (ABCABCABC). `tipo` is written only when the answer is
// true.
bool TextoRepetitivo(const QString& texto, int& tipo);

// Cuts the text to `tamanho`, then puts one `preenchimento` per missing
// character on the right (lado "D") or the left (lado "E"); any other side
// gives the run of fill alone.
QString CompletaTexto(const QString& texto, int tamanho, const QString& lado, const QString& preenchimento);

// Without blanks and control characters (codes 0 to 32) at both ends.
QString AparaControles(const QString& texto);
QString SomenteNumeros(const QString& texto);        // only "0".."9"
QString RemoveSeparadores(const QString& texto);     // without blanks and , - . / ; _
QString TrocaVirgulaPorEspaco(const QString& texto);  // every "," becomes a blank
