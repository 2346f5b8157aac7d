#include "upgrade/driver/versoes.h"

namespace atualizacao {

namespace {

constexpr int kPrimeiroIndiceDoSegundoBloco = 90;
constexpr int kTamanhoPrimeiroBloco = 80;

}  // namespace

const QStringList& VersoesConhecidas()
{
    static const QStringList versoes = {
        "2.1.11", "2.2.00", "2.2.01", "2.2.02", "2.2.10", "2.2.20", "2.2.21", "2.2.22", "2.2.30", "2.2.31",
        "2.2.40", "2.2.50", "2.2.51", "2.2.60", "2.2.61", "2.2.70", "2.2.71", "2.2.72", "2.2.73", "2.2.80",
        "2.2.81", "2.2.90", "2.3.00", "2.3.10", "2.3.20", "2.3.30", "2.3.40", "2.3.50", "2.3.60", "2.3.70",
        "2.3.71", "2.3.80", "2.3.81", "2.3.90", "2.4.00", "2.4.01", "2.4.10", "2.4.20", "2.4.30", "2.4.40",
        "2.4.50", "2.4.60", "2.4.70", "2.4.80", "2.4.90", "2.5.00", "2.5.10", "2.5.11", "2.5.20", "2.5.21",
        "2.5.30", "2.5.40", "2.5.50", "2.5.60", "2.5.70", "2.5.80", "2.5.90", "2.6.00", "2.6.10", "2.6.20",
        "2.6.30", "2.6.40", "2.7.00", "2.7.10", "2.7.11", "2.7.20", "2.7.30", "2.7.40", "2.7.50", "2.7.60",
        "2.7.70", "2.7.80", "2.7.90", "2.8.00", "2.8.10", "2.8.20", "2.8.30", "2.8.40", "2.8.50", "2.8.60",
        "2.8.70", "2.8.80", "2.8.90", "2.8.91", "2.9.00", "2.9.10", "2.9.20", "2.9.21", "2.9.30", "2.9.40",
        "2.9.50", "2.9.51", "2.9.60", "2.9.70", "2.9.80", "2.9.90", "3.0.00", "3.0.01", "3.0.10", "3.0.11",
        "3.0.20", "3.0.30", "3.0.40",
    };
    return versoes;
}

int IndiceVersao(const QString& versao)
{
    const int posicao = VersoesConhecidas().indexOf(versao);
    if (posicao < 0)
        return -1;
    return posicao < kTamanhoPrimeiroBloco ? posicao + 1 : posicao - kTamanhoPrimeiroBloco + kPrimeiroIndiceDoSegundoBloco;
}

QString VersaoDoIndice(int indice)
{
    int posicao = -1;
    if (indice >= 1 && indice <= kTamanhoPrimeiroBloco)
        posicao = indice - 1;
    else if (indice >= kPrimeiroIndiceDoSegundoBloco)
        posicao = indice - kPrimeiroIndiceDoSegundoBloco + kTamanhoPrimeiroBloco;
    return VersoesConhecidas().value(posicao);
}

}  // namespace atualizacao
