// The base load: replacing the databases, keeping what the replacement
// must not lose, loading the checked lines and writing the report.
#include "movement/carga_base.h"

#include "foundation/date_functions.h"
#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "foundation/progress_sink.h"
#include "foundation/substituicao_bancos.h"
#include "foundation/types/gestor.h"
#include "history/write_scope.h"
#include "movement/importacao.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/sys/codepage.h"
#include "platform/sys/file_lookup.h"
#include "platform/sys/private_file.h"
#include "platform/sys/text_file.h"
#include "schema/catalogue.h"
#include "upgrade/data_repairs.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

using carga::Layout;
using carga::Verificador;

namespace {

const QString kRelatorio = QStringLiteral("RelatorioDeCarga.txt");
constexpr int kPassos = 118;  // 59 files checked and 59 tables loaded

// Answers a reference or throws, so callers need no null check. The DbError lands in the same
// handlers as a failed query, and an unknown name thus fails the load.
const schema::Table& tabela(const QString& nome)
{
    const schema::Table* t = schema::table(nome);
    if (!t)
        throw db::DbError(QStringLiteral("Tabela desconhecida: ") + nome);
    return *t;
}

// It must answer a reference into the table's own columns, not a copy: carregaArquivos keeps the
// addresses for as long as it loads the table.
const schema::Column& coluna(const schema::Table& t, const QString& nome)
{
    const schema::Column* c = t.column(nome);
    if (!c)
        throw db::DbError(QStringLiteral("Coluna desconhecida: ") + t.name + "." + nome);
    return *c;
}

// Tells the tables that the load files fill from those that have to be carried over from the old
// database.
bool carregada(const QString& nome)
{
    for (const Layout& l : carga::Layouts())
        if (l.tabela.compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The lines the checks refused and the report that lists them.
QString textoRecusadas(int linhas, const QString& relatorio)
{
    // With one line and a report at X the text reads "1 linha dos arquivos de carga foi recusada;
    // veja o relatório X." An empty report name means that writing it failed, since refused lines
    // always have entries.
    const QString onde = relatorio.isEmpty() ? QStringLiteral(" (o relatório não pôde ser gravado).")
                                             : QStringLiteral("; veja o relatório ") + relatorio + ".";
    return (linhas == 1 ? QStringLiteral("1 linha dos arquivos de carga foi recusada")
                        : QStringLiteral("%1 linhas dos arquivos de carga foram recusadas").arg(linhas)) +
        onde;
}

}  // namespace

// The rows of a national table of the database being replaced.
struct TCargaBase::Nacional {
    // Value j of each row belongs to column j of `colunas`. The rows stay in memory because the
    // database they were read from is replaced before they are written back.
    QString tabela;
    QStringList colunas;
    QList<QList<db::Value>> linhas;
};

TCargaBase::TCargaBase(TdmMain& dm, TdmConsultas& consultas)
    : m_dm(dm), m_consultas(consultas), m_pasta(dm.PastaTemporaria())
{
}

void TCargaBase::SetaPastaTemporaria(const QString& pasta)
{
    // File lookups get the folder with its closing slash, so one is added when the caller left it
    // out.
    m_pasta = pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

void TCargaBase::falhou(const QString& texto)
{
    // The first error is kept, because later ones are mostly more general: a step's own message
    // would otherwise be covered by "Erro na etapa". CarregaBase clears the text at the start of
    // each load.
    if (m_erro.isEmpty())
        m_erro = texto;
}

bool TCargaBase::guardaNacionais(QList<Nacional>& nacionais)
{
    try {
        importacao::Le(m_dm, [&](db::Transaction& t) {
            for (const schema::Table& tab : schema::tables(schema::DatabaseId::Main)) {
                // The manager and the users are copied row for row like the
                // national tables: the same values, nothing derived again.
                const bool guardada = tab.name == QLatin1String("MORVGEST") || tab.name == QLatin1String("USUARIOS") ||
                    tab.name == QLatin1String("ACESSOSUSUARIO");
                // A table that has a load file is never kept, even a national one: its rows come
                // from the file, and the old ones would mix with them.
                if ((tab.role != schema::TableRole::National && !guardada) || carregada(tab.name))
                    continue;
                // The column names come from the catalogue and are used again for the insert, so
                // reading and writing share one order.
                Nacional n{tab.name, tab.columnNames(), {}};
                db::Query q(t);
                q.prepare("select " + n.colunas.join(',') + " from " + tab.name);
                q.execute();
                while (q.next()) {
                    QList<db::Value> linha;
                    for (int i = 0; i < n.colunas.size(); ++i)
                        linha << q.value(i);
                    n.linhas << linha;
                }
                // A table that was empty is not noted, so restauraNacionais doesn't touch it and
                // the rows from the template survive.
                if (!n.linhas.isEmpty())
                    nacionais << n;
            }
        });
        return true;
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmMov - CarregaBase - 002 - ") + e.message());
        falhou(QStringLiteral("Erro ao ler as tabelas mantidas da base atual: ") + e.message());
        return false;
    }
}

bool TCargaBase::restauraNacionais(const QList<Nacional>& nacionais)
{
    // Runs while the foreign keys are dropped, so the tables can be emptied and filled in any
    // order.
    const bool ok = runWrite(m_dm, false, QStringLiteral("uDmMov - CarregaBase - 003 - "), [&](db::Transaction& t) {
        for (const Nacional& n : nacionais) {
            // The rows of the template go first; otherwise they would clash with the same rows
            // from the old database.
            db::Query::exec(t, "delete from " + n.tabela);
            db::Query q(t);
            q.prepare("insert into " + n.tabela + " (" + n.colunas.join(',') + ") values (" +
                      QStringList(n.colunas.size(), QStringLiteral("?")).join(',') + ")");
            for (const QList<db::Value>& linha : n.linhas) {
                for (int i = 0; i < linha.size(); ++i)
                    q.bind(i, linha.at(i));
                q.execute();
            }
        }
    });
    if (!ok)
        falhou(QStringLiteral("Erro ao gravar as tabelas mantidas na base nova"));
    return ok;
}

bool TCargaBase::coletaChaves(Verificador& verificador)
{
    try {
        importacao::Le(m_dm, [&](db::Transaction& t) {
            // Has to follow restauraNacionais: before that the tables hold only the template's
            // rows, and valid codes would be refused as unknown.
            for (const QString& nome : carga::TabelasDominio()) {
                const schema::Table& tab = tabela(nome);
                // These two tables need two columns to identify a row. The parts are joined
                // without a separator, so "12" and "3" in NMORV018 give "NMORV018123", and a
                // lookup must build its key in the same way.
                const bool duas = nome == QLatin1String("NMORV018") || nome == QLatin1String("NMORV022");
                // Relies on the catalogue listing the key columns first.
                const QStringList colunas = tab.columnNames().mid(0, duas ? 2 : 1);
                db::Query q(t);
                q.prepare("select " + colunas.join(',') + " from " + tab.name);
                q.execute();
                while (q.next())
                    verificador.AdicionaChave(tab.name + q.value(0).toString() +
                                              (duas ? q.value(1).toString() : QString()));
            }
        });
        return true;
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmMov - CarregaBase - 004 - ") + e.message());
        falhou(QStringLiteral("Erro ao ler as tabelas de domínio: ") + e.message());
        return false;
    }
}

bool TCargaBase::carregaArquivos(Verificador& verificador, ProgressSink* progresso, QStringList& carregados)
{
    const QString dataCarga = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    QString usuario;
    // A single transaction covers all the files, so a failure in the last one also undoes the
    // first. After this succeeds, every way out must call FinalizaTransacao.
    if (!m_dm.IniciaTransacao(usuario)) {
        falhou(m_dm.UltimoErroTransacao());
        return false;
    }
    MostraEtapa(progresso, QStringLiteral("Validando arquivo de carga..."));
    int passo = 0;
    // Declared outside the try so that the handler can name the table being loaded.
    QString atual;
    try {
        db::Transaction& t = m_dm.TransacaoEscrita();
        for (const Layout& l : carga::Layouts()) {
            atual = l.tabela;
            const QString arquivo = sys::findFileNoCase(m_pasta, l.tabela + ".TXT");
            sys::TextFileReader f;
            if (!f.open(arquivo)) {
                // A missing load file leaves its table empty.
                passo += 2;
                continue;
            }
            // A file counts as loaded once it opens, even if it has no lines. CarregaBase deletes
            // exactly the files in this list after a success.
            carregados << arquivo;
            MostraEtapa(progresso, QStringLiteral("Validando arquivo de carga   (") + l.tabela + ".TXT)");
            const schema::Table& tab = tabela(l.tabela);
            // The fields of the line come first and the fixed columns after them. The binding
            // below tells the two apart by position alone, so this order must stay.
            QList<const schema::Column*> colunas;
            QStringList nomes;
            for (const QString& c : l.campos)
                colunas << &coluna(tab, c);
            for (const auto& [nome, valor] : l.fixas)
                colunas << &coluna(tab, nome);
            for (const schema::Column* c : colunas)
                nomes << c->name;
            // An empty code in a column that refers to another table is no
            // reference: NULL, so that the key can be added again.
            QSet<QString> referencias;
            // The catalogue still describes the keys although the database has none at this point.
            // The names are put in upper case because the lookup below compares them exactly with
            // the catalogue's column names.
            for (const schema::ForeignKey& fk : schema::foreignKeys())
                if (fk.table.compare(tab.name, Qt::CaseInsensitive) == 0)
                    for (const QString& c : fk.columns)
                        referencias.insert(c.toUpper());
            const QString marcas = QStringList(nomes.size(), QStringLiteral("?")).join(',');
            // The fresh database already holds some banks: a bank of the
            // load replaces its row.
            const QString sql = l.tabela == QLatin1String("LMORV023")
                ? "update or insert into " + tab.name + " (" + nomes.join(',') + ") values (" + marcas +
                    ") matching (" + tab.primaryKey.join(',') + ")"
                : "insert into " + tab.name + " (" + nomes.join(',') + ") values (" + marcas + ")";
            // Prepared once per table and bound again for each row, which spares parsing the same
            // statement for every line.
            db::Query q(t);
            q.prepare(sql);
            // A value its column cannot take fails the load, named by the
            // file, the line and the field.
            const auto grava = [&](const QList<QStringList>& registros) {
                try {
                    // The list may be empty for a refused line, or hold several rows when a bank
                    // or agency run closes.
                    for (const QStringList& campos : registros) {
                        for (int i = 0; i < colunas.size(); ++i) {
                            // With 3 fields and 2 fixed columns, i = 4 takes fixas.at(1). A line
                            // with too few fields gives empty text for the missing ones, since
                            // value() answers a default out of range.
                            QString texto =
                                i < l.campos.size() ? campos.value(i) : l.fixas.at(i - l.campos.size()).second;
                            // The marker is replaced in fixed columns only; the same text in a
                            // file would be loaded as it stands.
                            if (i >= l.campos.size() && texto == carga::kDataCarga)
                                texto = dataCarga;
                            if (texto.trimmed().isEmpty() && referencias.contains(colunas.at(i)->name))
                                q.bind(i, db::Value());
                            else
                                q.bind(i, importacao::ValorColuna(*colunas.at(i), texto));
                        }
                        q.execute();
                    }
                } catch (const db::DbError& e) {
                    throw db::DbError(importacao::NaLinha(f.fileName(), verificador.LinhaDoRegistro(), e));
                }
            };
            // Must come before the first line of the file, or the key left from the previous table
            // would be compared with this one's.
            verificador.IniciaArquivo(l.tabela);
            QString texto;
            while (f.readLine(texto)) {
                // At most 70 fields are looked at; a longer line loads its layout's.
                grava(verificador.Verifica(texto.split(QLatin1Char('\t')).mid(0, 70)));
                // Long files would otherwise freeze the window, as the loop runs in the calling
                // thread.
                if (f.lineNumber() % 500 == 0)
                    DeixaPassarEventos();
            }
            // The last bank or agency run has no following line to close it, so without this call
            // it would not be loaded.
            grava(verificador.TerminaArquivo());
            if (progresso) {
                // Every table moves the gauge by 2, missing files included, so that after the
                // tenth table it stands at 20 of 118.
                progresso->setGauge(passo += 2, kPassos);
                progresso->setCaption(QStringLiteral("Carregando tabela - ") + l.tabela);
            }
            DeixaPassarEventos();
        }
        // Inside the try on purpose: an error while committing is reported and fails the load like
        // one in a line.
        m_dm.FinalizaTransacao(true);
        return true;
    } catch (const db::DbError& e) {
        const QString texto = QStringLiteral("Erro ao carregar a tabela ") + atual + ": " + e.message();
        // The same text goes to the report and to falhou. CarregaBase relies on this to see that
        // the error is already listed and not add it again.
        verificador.Relatorio() << texto;
        GravaLogErro(QStringLiteral("uDmMov - CarregaBase - 001 - ") + atual + "  :  " + e.message());
        falhou(texto);
        // A failure to roll back is swallowed so that the error that caused it remains the one
        // reported.
        try {
            m_dm.FinalizaTransacao(false);
        } catch (const db::DbError&) {
        }
        return false;
    }
}

bool TCargaBase::reparos()
{
    CorrigeIndVinc(m_dm);
    CorrigeTipoEquipamento(m_dm);
    // Only this write decides the answer. It turns empty codes into null, the form that
    // carregaArquivos also gives to empty references.
    return runWrite(m_dm, false, QStringLiteral("uDmMov 0274 "), [](db::Transaction& t) {
        db::Query::exec(t, "update lmorv037 set cd_motivo_desativ = null where cd_motivo_desativ = ''");
        db::Query::exec(t, "update lmorv037 set cd_tp_desativ = null where cd_tp_desativ = ''");
    });
}

QString TCargaBase::escreveRelatorio(const QStringList& entradas)
{
    const QString pasta = m_dm.PastaRelatorios();
    // Removed even when there is nothing to report, so that a report of an earlier load is not
    // taken for this one's. The search ignores case because the old file may be spelled
    // differently.
    QFile::remove(sys::findFileNoCase(pasta, kRelatorio));
    if (entradas.isEmpty())
        return {};
    // The code and name of each establishment reported by its id.
    QHash<QString, QStringList> nomes;
    // The names only make the report easier to read: if they can't be fetched it is written all
    // the same, with those found so far.
    try {
        importacao::Le(m_dm, [&](db::Transaction& t) {
            db::Query q(t);
            q.prepare("select kuve, nome_fanta from lmorv004 where unidade_id = ?");
            for (const QString& e : entradas) {
                // Entries that begin with "0;" carry the code and name themselves; error texts
                // have neither form. From "1;123;..." the section below takes "123".
                if (!e.startsWith(QLatin1String("1;")))
                    continue;
                const QString id = e.section(QLatin1Char(';'), 1, 1);
                if (nomes.contains(id))
                    continue;
                q.bind(0, id);
                q.execute();
                // An id that isn't found is stored with an empty list, so that further entries for
                // it don't repeat the query.
                nomes.insert(id, q.next() ? QStringList{q.value(0).toString(), q.value(1).toString()} : QStringList());
                q.close();
            }
        });
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmMov - CarregaBase - 006 - ") + e.message());
    }
    // The report names establishments and professionals' ids: register
    // data, readable by its owner only.
    QFile f(pasta + kRelatorio);
    // The size check below needs the encoded bytes, since the number of characters need not be the
    // same.
    const QByteArray bytes =
        sys::toCp1252(carga::LinhasRelatorio(entradas, nomes).join(QStringLiteral("\r\n")) + "\r\n");
    // The flush is part of the test because QFile buffers: a full disk may show only when the
    // buffer is written out.
    if (!sys::openOwnerOnly(f, QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() ||
        !f.flush()) {
        GravaLogErro(QStringLiteral("uDmMov - CarregaBase - 007 - Erro ao gravar ") + f.fileName() + " - " +
                     f.errorString());
        return {};
    }
    return f.fileName();
}

bool TCargaBase::CarregaBase(ProgressSink* progresso)
{
    // A second load on the same object must not show the messages of the first, and falhou would
    // keep an old error.
    m_erro.clear();
    m_aviso.clear();
    // The whole load runs under one marker, so that the next start tells an
    // interrupted one.
    SubstituicaoEmCurso marca(m_dm, substituicao::kCarga);
    // Nothing has been replaced yet, so this exit has nothing to put back.
    if (!marca.ok()) {
        falhou(QStringLiteral("Erro ao criar a base nova a partir do modelo"));
        return false;
    }
    // 1. A copy of a database that holds establishments.
    if (!m_consultas.NenhumEstabelecimento()) {
        // Must be taken before CriaBaseNova, while the current databases are in place.
        const QString copia = m_dm.PastaBackup() + NomeArquivoBackup();
        MostraEtapa(progresso, QStringLiteral("Aguarde, fazendo backup da base atual : ") + copia);
        m_dm.Backup(copia);
        substituicao::etapa("carga: copia de seguranca");
    }
    if (progresso)
        progresso->setGauge(0, kPassos);

    // 2. What the replacement must keep: the national tables, the manager
    // and the users.
    TGestor gestor;
    QList<Nacional> nacionais;
    // Also still before the replacement, so a plain return is enough.
    if (!guardaNacionais(nacionais))
        return false;

    // 3. The fresh databases.
    if (!m_dm.CriaBaseNova(substituicao::kCarga)) {
        falhou(QStringLiteral("Erro ao criar a base nova a partir do modelo"));
        GravaLogErro(QStringLiteral("uDmMov - CarregaBase - 008 - ") + m_erro);
        return false;
    }
    // The competence before the current month opens the new history.
    const QString competencia = CompetenciaAnterior(QDate::currentDate());
    // From here on a failure sets `r` to false instead of returning. The later steps skip
    // themselves and control still reaches the report and the restore at the end, so a new step
    // must test `r` and must not return early.
    bool r = runWrite(m_dm, false, QStringLiteral("uDmMov - CarregaBase - 009 - "), [&](db::Transaction& t) {
        db::Query::exec(t,
                        "update or insert into kuvehist (competencia, dt_geracao, usuario)"
                        " values (?, null, null) matching (competencia)",
                        {competencia});
    });
    if (!r)
        falhou(QStringLiteral("Erro ao gravar a competência na base nova"));

    // 4. The national tables, then check and load, without the foreign keys
    // (added again below).
    if (r && !m_dm.ExcluiChavesEstrangeiras()) {
        falhou(QStringLiteral("Erro ao excluir as chaves estrangeiras da base nova"));
        r = false;
    }
    // The restored lists feed the key collection, and the keys feed the checks of the lines, so
    // these calls can't change places. Each runs only if those before it succeeded.
    r = r && restauraNacionais(nacionais);
    Verificador verificador(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    QStringList carregados;
    r = r && coletaChaves(verificador) && carregaArquivos(verificador, progresso, carregados);
    // A load that leaves no establishment (every line refused, or none
    // given) would replace the register by an empty one: it fails, and the
    // previous databases are put back like after any other failure.
    bool semEstabelecimentos = false;
    // Counts the rows in the database instead of the lines read, since a file may exist and still
    // have every line refused.
    if (r) {
        try {
            importacao::Le(m_dm, [&](db::Transaction& t) {
                semEstabelecimentos = db::Query::scalar(t, "select count(*) from lmorv004").toInt() == 0;
            });
        } catch (const db::DbError& e) {
            GravaLogErro(QStringLiteral("uDmMov - CarregaBase - 011 - ") + e.message());
            falhou(QStringLiteral("Erro ao contar os estabelecimentos carregados: ") + e.message());
            r = false;
        }
        // Failing here also spares the creation of keys and indexes for a database that will be
        // dropped.
        r = r && !semEstabelecimentos;
    }
    if (progresso)
        progresso->setGauge(kPassos / 2, kPassos);
    substituicao::etapa("carga: carregada");

    // 5. Keys, repairs and indexes; any failure puts the previous databases back.
    const auto etapa = [&](const QString& legenda, const std::function<bool()>& passo) {
        // After the first failure the remaining steps do nothing and show no caption.
        if (!r)
            return;
        MostraEtapa(progresso, legenda);
        if (!passo()) {
            // Takes effect only if the step left no message of its own.
            falhou(QStringLiteral("Erro na etapa: ") + legenda);
            r = false;
        }
    };
    // Adding a foreign key checks the rows already present, so a loaded row that refers to a
    // missing one fails the load here.
    etapa(QStringLiteral("Aguarde : Criando chaves de referência..."), [&] {
        return m_dm.CriaChavesEstrangeiras();
    });
    etapa(QStringLiteral("Aguarde : Corrigindo informações..."), [&] {
        return reparos();
    });
    etapa(QStringLiteral("Aguarde : Criando índices..."), [&] {
        return m_dm.RecriaIndices();
    });
    etapa(QStringLiteral("Aguarde : Criando chaves primárias - histórico..."), [&] {
        return m_dm.RecriaChavesPrimariasHist();
    });
    etapa(QStringLiteral("Aguarde : Criando índices - histórico..."), [&] {
        return m_dm.RecriaIndicesHist();
    });

    // Adds errors from outside the file loop to the report; one from a load file is already there.
    // For a load without establishments the error is still empty at this point, so the report
    // lists only the refusals.
    if (!r && !m_erro.isEmpty() && !verificador.Relatorio().contains(m_erro))
        verificador.Relatorio() << m_erro;
    // The report names the establishments of the loaded database.
    const QString relatorio = escreveRelatorio(verificador.Relatorio());
    const int recusadas = verificador.LinhasRecusadas();
    if (semEstabelecimentos) {
        // The wording depends on the cause: refused lines point to the report, while none refused
        // means the establishments' file was absent or had no lines.
        m_erro = recusadas > 0 ? QStringLiteral("Nenhum estabelecimento foi carregado: a base atual foi mantida.\r") +
                textoRecusadas(recusadas, relatorio)
                               : QStringLiteral("Nenhum estabelecimento foi carregado (o arquivo LMORV004.TXT não foi "
                                                "encontrado ou não tem linhas): a base atual foi mantida.");
        // The carriage return parts the message on screen; in the log it becomes a space to keep
        // the entry on one line.
        GravaLogErro(QStringLiteral("uDmMov - CarregaBase - 012 - ") + QString(m_erro).replace('\r', ' '));
    }
    if (!r) {
        // Must come after the report, which looks up names in the loaded database.
        if (!m_dm.RenomeiaBaseAtual(false))
            GravaLogErro(QStringLiteral("uDmMov - CarregaBase - 010 - Erro ao restaurar a base anterior"));
        // Read only after the switch, so that the manager and users come from the database now in
        // place.
        m_consultas.LeGestor(gestor);
        m_dm.CarregaUsuarios();
        return false;
    }
    if (progresso) {
        progresso->setGauge(kPassos, kPassos);
        progresso->hideGauge();
    }
    // The same reading as after a failure, here from the new database, into which
    // restauraNacionais wrote the kept manager and users.
    m_consultas.LeGestor(gestor);
    m_dm.CarregaUsuarios();
    // 6. The previous databases (the marker first) and the load files are
    // no longer needed.
    m_dm.ExcluiBaseAnterior();
    // Done last because the files are the only source for repeating the load. A file that can't be
    // deleted doesn't change the result.
    for (const QString& arquivo : carregados)
        QFile::remove(arquivo);
    // Refused lines don't fail a load, so this notice is how the caller learns of them.
    if (recusadas > 0)
        m_aviso = textoRecusadas(recusadas, relatorio);
    return true;
}
