// TdmMov: the table packets of the export. One XML data packet per register
// table, written into the export's work folder under its lower-case name:
// the rows of the selected establishments, and a few tables carried whole.
#include "movement/dm_mov.h"

#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "foundation/progress_sink.h"
#include "foundation/system_functions.h"
#include "foundation/user_messages.h"
#include "foundation/xml_packet.h"
#include "movement/export_sql.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/packet/packet_writer.h"
#include "platform/packet/query_packet.h"
#include "records/dm_cadastros.h"

#include <QDir>
#include <QThreadPool>

#include <cmath>
#include <memory>
#include <vector>

using exportacao::ativo;
using exportacao::equipeDeSelecionado;
using exportacao::filtroMovimento;
using exportacao::selecionado;

namespace {

// Each number is padded to three digits with zeros, so 2 gives LMORV002 and 92 gives LMORV092. The
// order of the numbers is kept, and for the generic tables it becomes the order of the packets.
QStringList tabelas(std::initializer_list<int> numeros)
{
    QStringList l;
    for (int n : numeros)
        l << QStringLiteral("LMORV%1").arg(n, 3, 10, QLatin1Char('0'));
    return l;
}

// Rows of a team table (alias x) whose team belongs to an active selected
// establishment, with the movement filter.
QString porEquipe(const QString& tabela, const QString& modo)
{
    // The team table must be joined as t, the alias the queries here give it before
    // equipeDeSelecionado() is appended. The arg() call fills the literal before the fragments are
    // added, so a percent sign in a fragment is not taken for a placeholder. The distinct keeps a
    // row single when the joins meet it more than once.
    return QStringLiteral("select distinct x.* from %1 x join lmorv037 t on t.cod_mun = x.cod_mun"
                          " and t.cod_area = x.cod_area and t.seq_equipe = x.seq_equipe")
               .arg(tabela) +
           equipeDeSelecionado() + filtroMovimento(modo);
}

// Rows of a member table (alias x) of the members of those teams.
QString porMembro(const QString& tabela, const QString& modo)
{
    // A member row is matched on the three team keys plus prof_id, then its team is reached
    // through lmorv038. Without prof_id in the join, the rows of one member would be paired with
    // the whole team.
    return QStringLiteral("select distinct x.* from %1 x join lmorv038 q on q.cod_mun = x.cod_mun"
                          " and q.cod_area = x.cod_area and q.seq_equipe = x.seq_equipe and q.prof_id = x.prof_id"
                          " join lmorv037 t on t.cod_mun = q.cod_mun and t.cod_area = q.cod_area"
                          " and t.seq_equipe = q.seq_equipe")
               .arg(tabela) +
           equipeDeSelecionado() + filtroMovimento(modo);
}

// Writes the packets on threads of their own while the next table is
// queried. A packet that fails there is written once more by GravaPacoteXml
// on the calling thread, which tells the user what went wrong.
class GravacaoPacotes
{
public:
    // At most two packets are written at once; further ones wait in the pool's queue, each still
    // holding its rows in memory.
    GravacaoPacotes() { m_escritores.setMaxThreadCount(2); }
    // Leaving the scope early, by an exception too, waits here, so no thread is still writing into
    // the work folder once the export has returned.
    ~GravacaoPacotes() { m_escritores.waitForDone(); }

    // Returns at once, and success is known after aguarda(). The list of writes has no lock: it
    // belongs to the calling thread, while a writer thread touches just its own Gravacao.
    void grava(int indice, packet::Packet pacote, const QString& arquivo)
    {
        // The record is shared by the list and the task, so it stays in place when the vector
        // grows. It starts as not written, and a task has to prove success.
        auto g = std::make_shared<Gravacao>(Gravacao{indice, std::move(pacote), arquivo, false});
        m_gravacoes.push_back(g);
        m_escritores.start([g] {
            // A packet counts as written when the file is saved and its XML header rewritten; if
            // saving fails, the header step is skipped.
            g->ok = packet::writePacketFile(g->pacote, g->arquivo, nullptr) && ReescreveCabecalhoXml(g->arquivo);
            // Rows of a written packet are freed at once to keep memory low. A failed one keeps
            // them, because aguarda() needs them for the second attempt.
            if (g->ok)
                g->pacote = {};
        });
    }

    // Waits for every packet given so far; the index of the first one that
    // cannot be written, or -1. Once one has failed, the answer stays.
    int aguarda()
    {
        // The wait comes before ok is read: until the pool is idle, a writer may still be changing
        // the record.
        m_escritores.waitForDone();
        // Records are tried again in the order they were given, up to the first that fails for
        // good. If packets 3 and 7 failed on their threads, 3 is retried; when that fails too, the
        // answer is 3 and 7 is left alone, so the user gets one message.
        for (const auto& g : m_gravacoes)
            if (m_falha < 0 && !g->ok && !GravaPacoteXml(g->pacote, g->arquivo))
                m_falha = g->indice;
        // Handled records are dropped so a later call does not write them again; m_falha carries
        // the result over.
        m_gravacoes.clear();
        return m_falha;
    }

private:
    // One packet on its way to disk. indice is its place in the list from ConsultasPacotes, which
    // lets the caller find the table's name for the error text.
    struct Gravacao {
        int indice;
        packet::Packet pacote;
        QString arquivo;
        bool ok;
    };
    std::vector<std::shared_ptr<Gravacao>> m_gravacoes;
    int m_falha = -1;
    QThreadPool m_escritores;
};

}  // namespace

// Tables that share one statement, filtered by unidade_id, so a table added here must have that
// column. Its size also marks where the special packets begin in ConsultasPacotes and enters the
// gauge total.
const QStringList& TdmMov::TabelasGenericas()
{
    static const QStringList lista = tabelas({2,  4,  6,  7,  8,  9,  12, 13, 14, 15, 19, 20, 27, 32, 34, 39,
                                              45, 46, 47, 51, 52, 53, 56, 58, 59, 65, 66, 67, 68, 69, 72, 73,
                                              74, 75, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 91, 92});
    return lista;
}

// File names of the packets, each once, plus cmorv000.xml, which ExportaTabelasXML does not write.
// The numbers are the generic tables together with the special ones of ConsultasPacotes, so a
// table added to either list has to be added here as well.
const QStringList& TdmMov::PacotesArquivo()
{
    static const QStringList lista = [] {
        QStringList l{QStringLiteral("cmorv000.xml")};
        for (const QString& t :
             tabelas({0,  2,  4,  5,  6,  7,  8,  9,  12, 13, 14, 15, 18, 19, 20, 21, 23, 24, 27, 32, 34,
                      35, 37, 38, 39, 40, 41, 43, 44, 45, 46, 47, 51, 52, 53, 55, 56, 58, 59, 65, 66, 67,
                      68, 69, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 91, 92}))
            l << t.toLower() + QStringLiteral(".xml");
        return l;
    }();
    return lista;
}

// Builds the statements without running them. The position in the returned list is the index
// GravacaoPacotes reports back, so the list must not be reordered afterwards.
QList<TdmMov::Pacote> TdmMov::ConsultasPacotes(const TInfoExport& info, const QString& competencia)
{
    const QString modo = info.tp_statusmov;
    // The subquery names lmorv004 as e because the condition from selecionado() is used with that
    // alias.
    const QString doSelecionado =
        QStringLiteral(" where unidade_id in (select e.unidade_id from lmorv004 e where %1)").arg(selecionado());

    QList<Pacote> pacotes;
    for (const QString& tabela : TabelasGenericas())
        pacotes.append({tabela, "select distinct * from " + tabela + doSelecionado, {}, tabela, tabela});
    // Except for selection "6", the LMORV021 packet carries the establishment's kuve as an
    // additional first column.
    const QString bondKuve = info.tp_selecao == QLatin1String("6") ? QString() : QStringLiteral("e.kuve, ");
    // Values are bound by position, one for each question mark. Step label and error name are left
    // empty here and filled by the loop below. LMORV055 is narrowed to the rows of this export's
    // own file name, texto_11 followed by texto_13.
    const QList<Pacote> especiais = {
        {"LMORV035", "select * from lmorv035 where competencia = ?", {competencia}},
        {"LMORV000", "select * from lmorv000", {}},
        {"LMORV023", "select * from lmorv023", {}},
        {"LMORV024", "select * from lmorv024", {}},
        {"LMORV018", "select distinct * from lmorv018 where status = '1'", {}},
        {"LMORV021",
         "select distinct " + bondKuve +
             "v.* from lmorv021 v join lmorv018 p on p.prof_id = v.prof_id join lmorv004 e on e.unidade_id = v.unidade_id"
             " where p.status = '1' and " + selecionado() + " and " + ativo(),
         {}},
        {"LMORV005",
         "select distinct x.* from lmorv005 x where x.cnpj_mant in (select e.cnpj_mant from lmorv004 e where " +
             selecionado() + ")",
         {}},
        {"LMORV037", "select distinct t.* from lmorv037 t" + equipeDeSelecionado() + filtroMovimento(modo), {}},
        {"LMORV059", porEquipe("lmorv059", modo), {}},
        {"LMORV076", porEquipe("lmorv076", modo), {}},
        {"LMORV077", porEquipe("lmorv077", modo), {}},
        {"LMORV065", "select distinct * from lmorv065" + doSelecionado, {}},
        {"LMORV038",
         "select distinct x.* from lmorv038 x join lmorv037 t on t.cod_mun = x.cod_mun and t.cod_area = x.cod_area"
         " and t.seq_equipe = x.seq_equipe" +
             equipeDeSelecionado() + filtroMovimento(modo) +
             " and not (coalesce(x.cod_cbo, '') = '515105' and coalesce(x.fl_equipeminima, '') = '2')",
         {}},
        {"LMORV040",
         "select distinct x.* from lmorv040 x join lmorv041 a on a.cod_mun = x.cod_mun and a.cd_segmento = x.cd_segmento"
         " join lmorv037 t on t.cod_mun = a.cod_mun and t.cod_area = a.cod_area" +
             equipeDeSelecionado() + filtroMovimento(modo),
         {}},
        {"LMORV041",
         "select distinct x.* from lmorv041 x join lmorv037 t on t.cod_mun = x.cod_mun and t.cod_area = x.cod_area" +
             equipeDeSelecionado() + filtroMovimento(modo),
         {}},
        {"LMORV044", porMembro("lmorv044", modo), {}},
        {"LMORV043", porMembro("lmorv043", modo), {}},
        {"LMORV055", "select * from lmorv055 where nm_arquivo_exp = ?", {info.texto_11 + info.texto_13}},
    };

    pacotes += especiais;
    // Starts after the 47 generic entries, which keep their upper-case names. Special ones show a
    // lower-case step label.
    for (int i = int(TabelasGenericas().size()); i < pacotes.size(); ++i) {
        Pacote& p = pacotes[i];
        p.etapa = p.tabela.toLower();
        // These four team tables are named in upper case in an error message, the other special
        // ones in lower case: LMORV037 but lmorv038.
        const bool equipe = QStringList{"LMORV037", "LMORV059", "LMORV076", "LMORV077"}.contains(p.tabela);
        p.nomeErro = equipe ? p.tabela : p.etapa;
    }
    return pacotes;
}

// erro doubles as the stop flag: once it is set, the remaining tables are passed over while the
// gauge still advances. An empty erro at the end means every packet was written.
void TdmMov::ExportaTabelasXML(const TInfoExport& info, ProgressSink* progresso, QString& erro)
{
    erro.clear();
    // Reading in the write transaction lets the queries see changes made in it that are not yet
    // committed.
    db::Transaction& t = m_dm.TransacaoEscrita();
    const QList<Pacote> pacotes = ConsultasPacotes(info, competenciaAtual());

    const int total = int(TabelasGenericas().size()) + 18;
    int passo = 0;
    if (progresso)
        progresso->setGauge(0, 100);
    // An optional hook, called once with the work folder before the first table is queried.
    if (AntesDosPacotes)
        AntesDosPacotes(m_pastaTrabalho);
    GravacaoPacotes gravacao;
    for (int indice = 0; indice < pacotes.size(); ++indice) {
        const Pacote& p = pacotes.at(indice);
        if (erro.isEmpty()) {
            MostraEtapa(progresso, QStringLiteral("Exportando ") + p.etapa);
            if (p.tabela == QLatin1String("LMORV000")) {
                // The workstation row goes out as this export leaves it; a
                // failure to rewrite it does not stop the export.
                TGestor gestor;
                m_consultas->LeGestor(gestor);
                m_cadastros->GravaDadosLMORV000(m_computador, gestor, false, true);
            }
            const QString arquivo = QDir(m_pastaTrabalho).filePath(p.tabela.toLower() + QStringLiteral(".xml"));
            // Stays false when the query throws or the packet cannot be built, so both paths end
            // in the same erro below.
            bool ok = false;
            try {
                db::Query q(t);
                q.prepare(p.sql);
                for (int i = 0; i < p.valores.size(); ++i)
                    q.bind(i, p.valores.at(i));
                packet::Packet pacote;
                QString falha;
                ok = packet::packetFromQuery(q, &pacote, &falha);
                // On a query failure the earlier writes are settled first. If packet 10 could not
                // be written and query 12 fails, the user has already been told about 10, and the
                // message for 12 is held back.
                if (ok)
                    gravacao.grava(indice, std::move(pacote), arquivo);
                else if (gravacao.aguarda() < 0)  // an earlier packet's failure is the one told
                    userMessages().mensagemSimples(falha);
            } catch (const db::DbError& e) {
                GravaLogErro("uDmMov - ExportaTabelasXML - 001 - " + p.tabela + " - " + e.message());
            }
            if (!ok)
                erro = QStringLiteral("Erro ao gerar conteúdo de exportação da tabela ") + p.nomeErro;
        }
        // LMORV021 shares its slot with LMORV018.
        if (p.tabela != QLatin1String("LMORV018")) {
            // Skipped tables count too. With 65 as the total, the first step shows 2 and the
            // thirteenth 20.
            ++passo;
            if (progresso)
                progresso->setGauge(int(std::lround(passo * 100.0 / total)), 100);
        }
    }
    // A packet that could not be written comes before any later failure.
    const int naoGravado = gravacao.aguarda();
    // The loop does not watch the writers, so a disk failure comes to light here at the latest,
    // and it replaces the erro of a later table.
    if (naoGravado >= 0)
        erro = QStringLiteral("Erro ao gerar conteúdo de exportação da tabela ") + pacotes.at(naoGravado).nomeErro;
    // The loop makes 64 of the 65 steps, which is 98, so the gauge is brought to its end here.
    if (progresso)
        progresso->setGauge(100, 100);
}
