// Exports that carry nothing, exports that fail, and the archive check.
#include "exportacao_ambiente.h"

#include "foundation/user_messages.h"
#include "upgrade/team_links.h"

#include <QTemporaryDir>

using namespace exportacao_teste;

namespace {

// The tables the export may change, without the manager row that it
// rewrites from the edited establishment before anything else.
QMap<QString, QStringList> semGestor(QMap<QString, QStringList> t)
{
    // The map is a copy, so the caller's snapshot keeps its entry. Snapshots on both sides of a
    // comparison must pass through here.
    t.remove("MORVGEST");
    return t;
}

}  // namespace

class MotivoSemDados : public Ambiente {};

// One way for an export to end without an archive: how to bring it about, and what the export must
// then report in valor_1, valor_2 and valor_3.
struct CasoMotivo {
    const char* nome;
    // Runs after the form is filled and before the export, so it may change the database, set a
    // hook on the module or edit the form.
    std::function<void(Ambiente&, TdmMov&, TInfoExport&)> prepara;
    // Expected valor_1: 0 when the export stops before making an archive, 3 when the archive made
    // fails its check. A delivered export gives 1.
    int resultado;
    // Expected valor_2: 1 the selection failed, 2 the register is empty, 3 nothing has changed, 4
    // another reason, 5 a finding 0500, 6 a damaged archive.
    int motivo;
    // Expected valor_3: -1 when the selection itself fails and there is no count, 0 when it finds
    // nothing, 1 when it found the one establishment.
    int quantidade;
    bool falha;        // an error text and an unchanged database
    bool marcasFicam;  // the export's own selection is kept
};

// gtest finds this by argument type and prints the case's name in a failure, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const CasoMotivo& c, std::ostream* os) { *os << c.nome; }

class MotivosSemDados : public Ambiente, public ::testing::WithParamInterface<CasoMotivo> {
public:
    // Public so that the free function sql() can run statements for the case lambdas, which are
    // not members of the fixture.
    void executaSql(const QString& sql) { executa({sql}); }
};

TEST_P(MotivosSemDados, noArchiveAndTheReason)
{
    const CasoMotivo& c = GetParam();
    // Marks of an earlier export.
    executa({"update lmorv004 set status = '1' where unidade_id = '3550302088888'"});
    TInfoExport info = infoFormulario();
    c.prepara(*this, *mov, info);
    // Taken after prepara, so the case's own edits and the old mark belong to the state that a
    // failing export must give back.
    const auto antes = semGestor(tabelas());
    const QString erro = exporta(info);
    EXPECT_EQ(info.valor_1, c.resultado);
    EXPECT_EQ(info.valor_2, c.motivo);
    EXPECT_EQ(info.valor_3, c.quantidade);
    EXPECT_EQ(arquivosDestino(), QStringList());
    EXPECT_EQ(info.texto_12, QString());
    EXPECT_EQ(valor("select count(*) from infoexport"), QString("0"));
    // Reasons 2 to 5 are answers, not errors: the text stays empty and valor_2 alone tells why
    // there is no archive.
    EXPECT_EQ(!erro.isEmpty(), c.falha) << erro.toStdString();
    if (c.falha) {
        EXPECT_EQ(semGestor(tabelas()), antes);
        EXPECT_TRUE(inst.log().contains("uDmMov - ExportaBase - ")) << inst.log().toStdString();
    }
    // U alone is listed: the old mark on 3550302088888 has been cleared, and the selection made by
    // this export is still stored.
    if (c.marcasFicam) {
        EXPECT_EQ(linhas("select unidade_id from lmorv004 where status = '1'"), QStringList{U});
    }
    // The message has two parts split by a carriage return. section('\r', 1) takes all that
    // follows the first one, which must not be blank.
    if (c.motivo == 6) {
        EXPECT_TRUE(erro.startsWith("Atenção : O arquivo de exportação gerado está danificado. Favor realizar nova "
                                    "exportação.\r"));
        // The archive component's own account follows, in Portuguese.
        EXPECT_FALSE(erro.section('\r', 1).trimmed().isEmpty());
    }
    // The working folders must be gone whatever the outcome, after an error as well as after a
    // plain refusal.
    EXPECT_TRUE(QDir(dm->PastaTemporaria()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

static void sql(Ambiente& a, const QString& comando)
{
    // The cast holds only while prepara is called with a MotivosSemDados object, as the test above
    // does with *this. A case table for another fixture needs its own way to run statements.
    static_cast<MotivosSemDados&>(a).executaSql(comando);
}

// The last argument turns nome into part of the test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, MotivosSemDados,
    ::testing::Values(
        CasoMotivo{"selection_fails",
                   [](Ambiente&, TdmMov&, TInfoExport& i) {
                       // A date that does not exist makes the selection fail.
                       i.tp_statusmov = "2";
                       i.dt_inicial = "31/02/2014";
                       i.dt_final = "31/08/2014";
                   },
                   0, 1, -1, true, false},
        CasoMotivo{"register_empty", [](Ambiente& a, TdmMov&, TInfoExport&) { sql(a, "delete from lmorv004"); }, 0, 2,
                   0, false, false},
        CasoMotivo{"nothing_changed",
                   [](Ambiente& a, TdmMov&, TInfoExport&) { sql(a, "update lmorv004 set statusmov = '1'"); }, 0, 3, 0,
                   false, false},
        CasoMotivo{"another_reason", [](Ambiente&, TdmMov&, TInfoExport& i) { i.unidade_id = "3550302000000"; }, 0, 4, 0,
                   false, false},
        CasoMotivo{"finding_0500",
                   [](Ambiente& a, TdmMov&, TInfoExport&) {
                       // The finding belongs to the establishment being exported, which is already
                       // counted and marked when the export stops. Hence quantity 1, marks kept
                       // and no error text.
                       sql(a, "insert into trmorv02 (unidade_id, nome_mod, campo, status, ocorrencia, identifica,"
                              " unidade_no) values ('3550302077485', 'MOD_BAS', 'Equipe', '355030000100000101',"
                              " '0500', 'Equipe', '0000052998224725')");
                   },
                   0, 5, 1, false, true},
        CasoMotivo{"damaged_archive",
                   [](Ambiente&, TdmMov& mov, TInfoExport&) {
                       // The hook receives the finished archive just before it is checked. An
                       // ASSERT in it leaves only the lambda: the failure is recorded and the
                       // export goes on.
                       mov.AntesDaVerificacao = [](const QString& arquivo) {
                           QFile f(arquivo);
                           ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                           f.resize(f.size() / 2);
                       };
                   },
                   3, 6, 1, true, false}),
    [](const ::testing::TestParamInfo<CasoMotivo>& i) { return std::string(i.param.nome); });

TEST_F(MotivoSemDados, pendingExclusionsAloneMakeAnArchive)
{
    // With statusmov '1' everywhere the export would end with reason 3, as in nothing_changed. The
    // row in lmorv035 is what makes the difference here.
    executa({"update lmorv004 set statusmov = '1'",
             "insert into lmorv035 (no_tabela, comp_chv1, unidade_id, no_estab, statusmov, status, competencia)"
             " values ('LMORV004', '2011111', '3550302011111', 'Excluído', '1', '2', '201408')"});
    TInfoExport info = infoFormulario();
    ASSERT_EQ(exporta(info), QString());
    EXPECT_EQ(info.valor_1, 1);
    EXPECT_EQ(info.valor_3, 0);
    // Exporting moves the exclusion from status '2' to '3' and stamps it with the day of the
    // export.
    EXPECT_EQ(valor("select status || ' ' || dt_export from lmorv035"),
              "3 " + QDate::currentDate().toString(Qt::ISODate));
    QTemporaryDir pasta;
    desempacota(QDir(destino).filePath(info.texto_11 + ".bck"), pasta.path());
    packet::Packet p;
    QString erro;
    ASSERT_TRUE(packet::readPacketFile(pasta.filePath("lmorv035.xml"), &p, &erro));
    EXPECT_EQ(p.rows.size(), 1);
    // A table with nothing to send still has its packet, with zero rows. It cannot be dropped,
    // since the archive check refuses an archive that lacks a packet.
    ASSERT_TRUE(packet::readPacketFile(pasta.filePath("lmorv004.xml"), &p, &erro));
    EXPECT_EQ(p.rows.size(), 0);
}

// A packet that cannot be written fails the export with its table's name
// (the first in the export's order when several fail), tells the user once,
// and leaves the database and the destination folder as they were.
class PacoteNaoGravado : public Ambiente {};

TEST_F(PacoteNaoGravado, failsTheExportWithTheFirstTable)
{
    // The second case lists LMORV004 last and still expects it in the error, so the order of
    // blocking does not matter. The letter case of tabela counts, as it is compared with the error
    // text.
    const struct {
        QStringList bloqueados;
        QString tabela;
    } casos[] = {
        {{"lmorv038.xml"}, "lmorv038"},
        {{"lmorv038.xml", "lmorv092.xml", "lmorv004.xml"}, "LMORV004"},
    };
    RecordingUserMessages mensagens;
    installUserMessages(&mensagens);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabela.toStdString());
        // Cleared in each round, so the single entry expected below is this export's own, even
        // when three packets fail.
        mensagens.entries.clear();
        const auto antes = semGestor(tabelas());
        // For lmorv038.xml this makes a folder lmorv038.xml.gravando with x inside. A file of that
        // name cannot be opened for writing, and a folder that is not empty does not give way to a
        // plain removal.
        mov->AntesDosPacotes = [&](const QString& pasta) {
            // A folder where the packet's file is to be written.
            for (const QString& b : c.bloqueados)
                ASSERT_TRUE(QDir(pasta).mkpath(b + ".gravando/x"));
        };
        TInfoExport info = infoFormulario();
        EXPECT_EQ(exporta(info), "Erro ao gerar conteúdo de exportação da tabela " + c.tabela);
        EXPECT_EQ(info.valor_1, 3);
        ASSERT_EQ(mensagens.entries.size(), 1);
        EXPECT_TRUE(mensagens.entries[0].text.endsWith(c.tabela.toLower() + ".xml"))
            << mensagens.entries[0].text.toStdString();
        EXPECT_EQ(arquivosDestino(), QStringList());
        EXPECT_EQ(semGestor(tabelas()), antes);
        EXPECT_TRUE(QDir(dm->PastaTemporaria()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    }
    installUserMessages(nullptr);
}

// Status marks that the database refuses fail the export and leave every
// table and the destination folder as they were; when the archive is
// damaged as well, the damage is what the user is told.
class MarcasRecusadas : public Ambiente {};

TEST_F(MarcasRecusadas, failTheExportAndTheDamagedArchiveIsToldFirst)
{
    // The trigger refuses only updates that leave statusmov at '3', the mark of exported rows. The
    // selection's own update of status passes, so the export gets as far as its last step.
    executa({"create exception marca_recusada 'marca recusada'",
             "create trigger lmorv004_recusa for lmorv004 before update as begin"
             " if (new.statusmov = '3') then exception marca_recusada; end"});
    // The trigger stays in force in both rounds. The second has two faults at once, and its
    // expected text is that of the damage.
    const struct {
        bool danifica;
        const char* inicio;
    } casos[] = {
        {false, "Erro ao atualizar status das informações exportadas"},
        {true, "Atenção : O arquivo de exportação gerado está danificado."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.inicio);
        mov->AntesDaVerificacao = [&](const QString& arquivo) {
            if (!c.danifica)
                return;
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.resize(f.size() / 2);
        };
        const auto antes = semGestor(tabelas());
        TInfoExport info = infoFormulario();
        EXPECT_TRUE(exporta(info).startsWith(QString::fromUtf8(c.inicio)));
        EXPECT_EQ(info.valor_1, 3);
        // Refused marks have no reason number, so valor_2 stays 0 and the error text alone tells
        // them apart. Damage gives 6, and valor_1 is 3 either way.
        EXPECT_EQ(info.valor_2, c.danifica ? 6 : 0);
        EXPECT_EQ(arquivosDestino(), QStringList());
        EXPECT_EQ(semGestor(tabelas()), antes);
    }
}

// A selected establishment with a team-link finding 0500 holds the export,
// however many such rows it has: one broken member, two, or the same
// finding stored by two runs of the check.
struct CasoBloqueio {
    const char* nome;
    // Each inner list fills the three placeholders of one insert, in their order.
    QList<QList<db::Value>> achados;  // establishment, code, professional
    bool bloqueia;
};

void PrintTo(const CasoBloqueio& c, std::ostream* os) { *os << c.nome; }

class Bloqueio0500 : public Ambiente, public ::testing::WithParamInterface<CasoBloqueio> {};

TEST_P(Bloqueio0500, holdsTheExport)
{
    const CasoBloqueio& c = GetParam();
    const QString insere = "insert into trmorv02 (unidade_id, nome_mod, campo, status, ocorrencia, identifica,"
                           " unidade_no) values (?, 'MOD_BAS', 'Equipe', '355030000100000101', ?, 'Equipe', ?)";
    // Repeats the insert once for each finding, so that copy i takes the values of achados[i]. Two
    // findings give two statements, even when their values are equal.
    executa(QStringList(c.achados.size(), insere), c.achados);
    TInfoExport info = infoFormulario();
    // Being held is not an error: the text is empty in all the cases, and valor_1 and valor_2
    // carry the answer.
    EXPECT_EQ(exporta(info), QString());
    EXPECT_EQ(info.valor_1, c.bloqueia ? 0 : 1);
    EXPECT_EQ(info.valor_2, c.bloqueia ? 5 : 0);
    // A delivered export leaves two files, the archive and its protocol; a held one leaves
    // neither.
    EXPECT_EQ(arquivosDestino().size(), c.bloqueia ? 0 : 2);
}

// The last two cases mark the limits of the rule: another code on the exported establishment, or
// 0500 on one that is not exported, lets the export through.
INSTANTIATE_TEST_SUITE_P(
    Casos, Bloqueio0500,
    ::testing::Values(CasoBloqueio{"one_member", {{U, "0500", fixtures::kProfA}}, true},
                      CasoBloqueio{"two_members", {{U, "0500", fixtures::kProfA}, {U, "0500", fixtures::kProfB}}, true},
                      CasoBloqueio{"check_run_twice",
                                   {{U, "0500", fixtures::kProfA}, {U, "0500", fixtures::kProfA}}, true},
                      CasoBloqueio{"other_code", {{U, "0501", ""}}, false},
                      CasoBloqueio{"other_establishment", {{kVazia, "0500", fixtures::kProfA}}, false}),
    [](const ::testing::TestParamInfo<CasoBloqueio>& i) { return std::string(i.param.nome); });

class VerificacaoArquivo : public Ambiente {};

TEST_F(VerificacaoArquivo, damagedArchivesAreRefused)
{
    // A real export supplies the good archive. The faulty ones below are made from its bytes or
    // from its unpacked packets.
    TInfoExport info = infoFormulario();
    ASSERT_EQ(exporta(info), QString());
    const QString bom = QDir(destino).filePath(info.texto_11 + ".bck");
    QTemporaryDir pasta;
    desempacota(bom, pasta.path());
    const QStringList todos = QDir(pasta.path()).entryList(QDir::Files);

    // Packs the named files again with the same component, so the container is sound and any
    // refusal comes from its contents.
    auto reempacota = [&](const QString& nome, const QStringList& arquivos) {
        TBackupFile bck;
        QStringList lista;
        for (const QString& a : arquivos)
            lista << pasta.filePath(a);
        const QString caminho = QDir(inst.pasta()).filePath(nome);
        // EXPECT and not ASSERT, here and in copia: ASSERT returns without a value, which a lambda
        // that returns a path cannot do.
        EXPECT_TRUE(bck.Backup(lista, caminho));
        return caminho;
    };
    // Spoils the bytes of the container itself. The good archive is read afresh each time and the
    // result goes to another folder, so faults do not add up and the delivered file stays whole.
    auto copia = [&](const QString& nome, const std::function<void(QByteArray&)>& estraga) {
        QFile f(bom);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        estraga(bytes);
        const QString caminho = QDir(inst.pasta()).filePath(nome);
        QFile g(caminho);
        EXPECT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(bytes);
        return caminho;
    };

    QStringList semPacote = todos;
    semPacote.removeAll("lmorv038.xml");
    const QString falso = pasta.filePath("lmorv004.xml");
    // The archives are built as this table is initialised, while the unpacked packets are still
    // good. Moving it below the writes that break them would give sem_pacote.bck a second fault.
    // The changed byte is XORed with a value other than zero, so it differs whatever it was: 0x00
    // becomes 0x5A.
    const struct {
        const char* nome;
        QString arquivo;
        bool valido;
    } casos[] = {
        {"delivered archive", bom, true},
        {"cut in half", copia("metade.bck", [](QByteArray& b) { b.truncate(b.size() / 2); }), false},
        {"a byte changed", copia("byte.bck", [](QByteArray& b) { b[b.size() / 2] = char(b[b.size() / 2] ^ 0x5A); }),
         false},
        {"not an archive", copia("texto.bck", [](QByteArray& b) { b = "isto não é um arquivo"; }), false},
        {"packet missing", reempacota("sem_pacote.bck", semPacote), false},
        {"missing file", QDir(inst.pasta()).filePath("nao_existe.bck"), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QString erro;
        EXPECT_EQ(mov->VerificaArquivoExportacao(c.arquivo, erro), c.valido) << erro.toStdString();
        // The text is empty exactly when the archive is accepted, so a refusal must give its
        // reason.
        EXPECT_EQ(erro.isEmpty(), c.valido);
        // Checked again, the same answer.
        EXPECT_EQ(mov->VerificaArquivoExportacao(c.arquivo, erro), c.valido);
    }

    // A packet that no longer parses.
    {
        // The inner scope closes the file, and so flushes it, before it is packed again.
        QFile f(falso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The XML stops inside METADATA with its elements still open, so it is not well formed.
        f.write("<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA>");
    }
    QString erro;
    EXPECT_FALSE(mov->VerificaArquivoExportacao(reempacota("quebrado.bck", todos), erro));
    EXPECT_EQ(erro, QString("Pacote danificado: lmorv004.xml"));
    // With several faults, the first packet of the list is the one named.
    EXPECT_FALSE(mov->VerificaArquivoExportacao(reempacota("quebrado_sem_pacote.bck", semPacote), erro));
    // lmorv038.xml is missing as well, but lmorv004.xml comes before it in the list and is the one
    // named.
    EXPECT_EQ(erro, QString("Pacote danificado: lmorv004.xml"));
    for (const char* outro : {"lmorv092.xml", "lmorv002.xml"}) {
        QFile f(pasta.filePath(outro));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // This XML is well formed; the fault is in the data. Field A is declared as i4 and its row
        // holds "x", which is not an integer.
        f.write("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"i4\"/></FIELDS></METADATA>"
                "<ROWDATA><ROW A=\"x\"/></ROWDATA></DATAPACKET>");
    }
    EXPECT_FALSE(mov->VerificaArquivoExportacao(reempacota("tres_quebrados.bck", todos), erro));
    // Three packets are broken now. lmorv002.xml was spoiled last but is named, so the list's
    // order decides and not the order of the damage.
    EXPECT_EQ(erro, QString("Pacote danificado: lmorv002.xml"));
    // Each check restores into a folder of its own and removes it.
    EXPECT_TRUE(QDir(dm->PastaTemporaria()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

// The same through the team-link check itself: members of the exported
// establishment's team who declare a team of an establishment that has none.
struct CasoChecagem {
    const char* nome;
    QStringList membros;  // prof_id of the broken minimum-team members
    // More than one run shows that repeating the check does not pile up findings.
    int execucoes;        // runs of the check
};

void PrintTo(const CasoChecagem& c, std::ostream* os) { *os << c.nome; }

class Bloqueio0500PelaChecagem : public Ambiente, public ::testing::WithParamInterface<CasoChecagem> {};

TEST_P(Bloqueio0500PelaChecagem, holdsTheExport)
{
    const CasoChecagem& c = GetParam();
    executa({"insert into nmorv026 (cod_cbo, descricao) values ('223293', 'CIRURGIÃO-DENTISTA (AMOSTRA)')"});
    // Only the member's row in team 00000101 is changed. A member without such a row would go
    // unbroken, and the count of findings below would fall short.
    for (const QString& membro : c.membros)
        executa({"update lmorv038 set cod_cbo = '223293', fl_equipeminima = '1', kuve_outraequipe = '2088888'"
                 " where prof_id = ? and seq_equipe = '00000101'"},
                {{membro}});
    for (int i = 0; i < c.execucoes; ++i) {
        TArraytrmorv02 criticas;
        ASSERT_TRUE(ConsisteEquipes(*dm, criticas));
    }
    // The count follows the members, not the runs: one member checked twice still gives 1, and two
    // members checked once give 2.
    EXPECT_EQ(valor("select count(*) from trmorv02 where ocorrencia = '0500' and unidade_id = ?", {U}),
              QString::number(c.membros.size()));
    // The check marked the teams not approved; the establishment is changed.
    TInfoExport info = infoFormulario();
    // criticas is not handed to the export, which learns of the findings from the database. The
    // check must therefore run first.
    EXPECT_EQ(exporta(info), QString());
    EXPECT_EQ(info.valor_1, 0);
    EXPECT_EQ(info.valor_2, 5);
    EXPECT_EQ(arquivosDestino(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Bloqueio0500PelaChecagem,
    ::testing::Values(CasoChecagem{"one_broken_member", {fixtures::kProfA}, 1},
                      CasoChecagem{"two_broken_members", {fixtures::kProfA, fixtures::kProfB}, 1},
                      CasoChecagem{"check_run_twice", {fixtures::kProfA}, 2}),
    [](const ::testing::TestParamInfo<CasoChecagem>& i) { return std::string(i.param.nome); });
