#include "frontend/startup_checks.h"

#include "foundation/date_functions.h"

namespace inicio {

const QString kMsgFormatoData = QStringLiteral(
    "Antes de acessar o sistema, clique em Iniciar -> Configurações -> Painel de Controle -> "
    "Opções regionais, e configure o formato de data para DD/MM/YYYY");
const QString kMsgDataInferiorVersao = QStringLiteral(
    "ATENÇÃO ! A Data do seu computador está inferior a data corrente, por favor atualize com a "
    "data corrente ! ");
const QString kMsgDataInferiorUltimaUtilizacao = QStringLiteral(
    "ATENÇÃO ! A Data do seu computador está inferior à data da última utilização do sistema, por "
    "favor atualize com a data corrente ! ");
const QString kMsgBaseCepVazia = QStringLiteral(
    "A base de CEP (CEP.GDB) está vazia: os CEPs são aceitos sem conferência com o município até que ela seja "
    "carregada com o programa gkuve_cep, instalado ao lado do gkuve (\"gkuve_cep --help\" explica como).");

QString MensagemFormatoData()
{
    return kMsgFormatoData +
           QStringLiteral("\r\rNo Linux: inicie o programa com LANG=pt_BR.UTF-8 (por exemplo "
                          "\"LANG=pt_BR.UTF-8 ./gkuve\"); o script scripts/run já faz isso.");
}

QString FormatoDataCurto(const QLocale& locale)
{
    return locale.dateFormat(QLocale::ShortFormat).toUpper();
}

bool FormatoDataCorreto(const QLocale& locale)
{
    return FormatoDataCurto(locale) == QLatin1String("DD/MM/YYYY");
}

ResultadoGuarda VerificaRelogio(const QDate& hoje, const QString& dataVersao,
                                const QString& ultimaUtilizacao)
{
    ResultadoGuarda r;
    const QDate versao = parseDate(dataVersao);
    if (!versao.isValid())
        return r;
    if (hoje < versao) {
        r.mensagens << kMsgDataInferiorVersao;
        r.terminar = true;
    }
    if (ultimaUtilizacao.isEmpty())
        return r;
    const QDate ultima = parseDate(ultimaUtilizacao);
    if (!ultima.isValid())
        return r;
    if (hoje < ultima) {
        r.mensagens << kMsgDataInferiorUltimaUtilizacao;
        r.terminar = true;
    }
    return r;
}

}  // namespace inicio
