// The postal-code table of the postal-code database: a full reload from a
// tab-separated file, or an update by lines that delete and insert codes.
// Either way one transaction of the postal-code database: a failure leaves
// the table as it was. A reload file that arrived empty is refused before
// it; an update file with no line changes nothing and succeeds. Rows that
// cannot be postal codes, and codes on more than one line, are loaded as
// the file brings them and told (ResumoCep).
#include "movement/importacao.h"

#include "foundation/check_digits.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "foundation/progress_sink.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/sys/text_file.h"
#include "schema/catalogue.h"

#include <QFile>

#include <algorithm>
#include <vector>

using namespace importacao;

namespace {

// Counts, over the rows loaded, those that cannot be postal codes and the
// codes loaded more than once (kept as numbers: a full file has about a
// million lines).
class ContagemCep {
public:
    void linha(int numeroDaLinha, const QString& cep, const QString& uf, const QString& municipio)
    {
        const bool bemFormado = CepBemFormado(cep);
        if (!bemFormado || vazio(uf) || vazio(municipio)) {
            if (m_resumo.malFormadas++ == 0)
                m_resumo.primeiraMalFormada = numeroDaLinha;
        }
        if (bemFormado) {
            quint32 codigo = 0;
            for (const QChar c : cep)
                codigo = codigo * 10 + quint32(c.unicode() - u'0');
            m_codigos.push_back(codigo);
        }
    }
    ResumoCep fecha(int linhas)
    {
        m_resumo.linhas = linhas;
        std::sort(m_codigos.begin(), m_codigos.end());
        for (auto i = m_codigos.cbegin(); i != m_codigos.cend();) {
            const auto fim = std::upper_bound(i, m_codigos.cend(), *i);
            if (fim - i > 1 && m_resumo.repetidos++ == 0)
                m_resumo.umRepetido = QStringLiteral("%1").arg(*i, 8, 10, QLatin1Char('0'));
            i = fim;
        }
        return m_resumo;
    }

private:
    static bool vazio(const QString& texto)
    {
        return std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isSpace(); });
    }

    ResumoCep m_resumo;
    std::vector<quint32> m_codigos;
};

}  // namespace

QString ResumoCep::descricao() const
{
    QString texto = QStringLiteral("%1 linha(s) com CEP que não tem exatamente 8 dígitos ou sem UF ou município")
                        .arg(malFormadas);
    if (primeiraMalFormada > 0)
        texto += QStringLiteral(" (a primeira é a linha %1)").arg(primeiraMalFormada);
    texto += QStringLiteral("; %1 CEP(s) em mais de uma linha").arg(repetidos);
    if (!umRepetido.isEmpty())
        texto += QStringLiteral(" (por exemplo %1)").arg(umRepetido);
    return texto;
}

bool TImportacaoReferencias::AtualizaTabelaCEP(ProgressSink* linha)
{
    m_erro.clear();
    m_interrompida = false;
    m_resumoCep = {};
    MostraEtapa(linha, QStringLiteral("Aguarde : atualizando arquivo de CEP Brasil"));
    // A termination asked for while the file is read: nothing was changed.
    const auto interrompe = [this](const QString& rotulo) {
        m_interrompida = true;
        falhou(rotulo, QStringLiteral("carga interrompida: o processo recebeu um pedido de término; nada foi "
                                      "alterado."));
        return false;
    };
    sys::TextFileReader info;
    if (!info.open(caminho(QStringLiteral("INFO.TXT")))) {
        falhou(QStringLiteral("uDmMov - AtualizaTabelaCEP - 001 - "),
               QStringLiteral("Arquivo não encontrado: ") + caminho(QStringLiteral("INFO.TXT")));
        return false;
    }
    // An information or postal-code file that arrived empty changes nothing.
    if (!info.holdsText()) {
        falhou(QStringLiteral("uDmMov - AtualizaTabelaCEP - 001 - "), ArquivoVazio(info.fileName()));
        return false;
    }
    QString primeira;
    info.readLine(primeira);
    const bool completa = primeira.size() >= 30 && primeira.at(29) == QLatin1Char('2');

    const QString rotulo = completa ? QStringLiteral("uDmMov - AtualizaTabelaCEP - 002 - ")
                                    : QStringLiteral("uDmMov - AtualizaTabelaCEP - 003 - ");
    const QString arquivo = caminho(completa ? QStringLiteral("CEP.txt") : QStringLiteral("CEPALTERADO.txt"));
    sys::TextFileReader f;
    f.setInterruption(m_interrompe);
    if (!f.open(arquivo)) {
        if (f.interrupted())
            return interrompe(rotulo);
        falhou(rotulo, QStringLiteral("Arquivo não encontrado: ") + arquivo);
        return false;
    }
    // An update with no line is a month without changes: done, nothing to
    // change. An empty full reload would empty the base: refused.
    if (!f.holdsText()) {
        if (!completa)
            return true;
        falhou(rotulo, ArquivoVazio(f.fileName()));
        return false;
    }
    // The lines to read, for a gauge that is shown (the file read once more).
    const int total = linha ? ContaLinhas(arquivo, m_interrompe) : 0;
    if (total < 0)
        return interrompe(rotulo);
    QString usuario;
    if (!m_dm.IniciaTransacaoCep(usuario)) {
        falhou(rotulo, m_dm.UltimoErroTransacao());
        return false;
    }
    bool ok = true;
    try {
        db::Transaction& t = m_dm.ibTCep();
        const schema::Table* ceps = schema::table(schema::DatabaseId::Cep, QStringLiteral("LMORV001"));
        const QList<const schema::Column*> colunas = {ceps->column(QStringLiteral("COD_CEP")),
                                                      ceps->column(QStringLiteral("UF")),
                                                      ceps->column(QStringLiteral("COD_MUN"))};
        db::Query insere(t);
        insere.prepare(QStringLiteral("insert into LMORV001 (cod_cep, uf, cod_mun) values (?, ?, ?)"));
        db::Query exclui(t);
        if (!completa)
            exclui.prepare(QStringLiteral("delete from LMORV001 where cod_cep = ? and cod_mun = ?"));
        else
            db::Query::exec(t, QStringLiteral("delete from LMORV001"));
        ContagemCep contagem;
        const auto carrega = [&](const db::Value& cep, const db::Value& uf, const db::Value& mun) {
            insere.bind(0, cep);
            insere.bind(1, uf);
            insere.bind(2, mun);
            insere.execute();
            contagem.linha(f.lineNumber(), cep.toString(), uf.toString(), mun.toString());
        };
        QString l;
        while (f.readLine(l)) {
            if (m_interrompe && m_interrompe())
                break;
            try {
                if (completa && !l.isEmpty()) {
                    // Columns by TAB; further columns ignored; an empty
                    // column is an empty text.
                    const QStringList c = l.split(QLatin1Char('\t'));
                    carrega(ValorColuna(*colunas.at(0), c.value(0)), ValorColuna(*colunas.at(1), c.value(1)),
                            ValorColuna(*colunas.at(2), c.value(2)));
                } else if (!completa && !l.trimmed().isEmpty()) {
                    const db::Value cep = ValorColuna(*colunas.at(0), corta(l, 1, 8));
                    const db::Value uf = ValorColuna(*colunas.at(1), corta(l, 10, 2));
                    const db::Value mun = ValorColuna(*colunas.at(2), corta(l, 13, 6));
                    exclui.bind(0, cep);
                    exclui.bind(1, mun);
                    exclui.execute();
                    if (corta(l, 20, 1) == QLatin1String("I"))
                        carrega(cep, uf, mun);
                }
            } catch (const db::DbError& e) {
                throw db::DbError(NaLinha(f.fileName(), f.lineNumber(), e));
            }
            if (f.lineNumber() % 10000 == 0) {
                if (linha)
                    linha->setGauge(f.lineNumber(), total);
                DeixaPassarEventos();
            }
        }
        if (linha)
            linha->setGauge(f.lineNumber(), total);
        // Asked to end while reading, or just before the commit: the
        // transaction is rolled back.
        if (m_interrompe && m_interrompe())
            ok = interrompe(rotulo);
        else
            m_resumoCep = contagem.fecha(f.lineNumber());
    } catch (const db::DbError& e) {
        falhou(rotulo, e.message());
        ok = false;
    }
    try {
        m_dm.FinalizaTransacaoCep(ok);
    } catch (const db::DbError& e) {
        falhou(rotulo, e.message());
        ok = false;
    }
    if (ok && (m_resumoCep.malFormadas > 0 || m_resumoCep.repetidos > 0))
        GravaLogErro(QStringLiteral("uDmMov - AtualizaTabelaCEP - 004 - ") + f.fileName() + QStringLiteral(": ") +
                     m_resumoCep.descricao() + QStringLiteral(", carregados como vieram no arquivo."));
    return ok;
}
