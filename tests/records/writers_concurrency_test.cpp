// Two workstations saving one record (two connections to one installation,
// each with its own workstation id): the save of a record that another
// workstation saved after it was loaded is refused, and nothing of that
// other save is lost.
#include "save_environment.h"

#include "platform/sys/workstation.h"
#include "records/marca_gravacao.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace gravacao;

namespace {

class DuasEstacoes : public Ambiente {
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        b.conecta("0000BBBB");
    }
    void TearDown() override { qputenv("GKUVE_ESTACAO", "0000AAAA"); }

    // Every table of both databases.
    QMap<QString, QStringList> tudo() const
    {
        QMap<QString, QStringList> t = tabelas();
        t.insert("<diário>", diario());
        return t;
    }

    Estacao b;
};

// The refusal of workstation B: what its message tells of A's save.
void recusadaPorA(const TDmCadastros& cadastrosB)
{
    ASSERT_TRUE(cadastrosB.GravadoPorOutraEstacao().has_value());
    EXPECT_TRUE(cadastrosB.GravadoPorOutraEstacao()->startsWith(QString::fromUtf8("estação 0000AAAA em ")))
        << cadastrosB.GravadoPorOutraEstacao()->toStdString();
}

}  // namespace

TEST_F(DuasEstacoes, AnEstablishmentSavedElsewhereAfterItWasLoadedIsNotOverwritten)
{
    TEstabelecimento ea = estabelecimento();
    TEstabelecimento eb = b.estabelecimento();
    ea.telefone = "1130304040";
    ASSERT_TRUE(cadastros->GravaEstabelecimento(2, ea, false, nullptr, false, ea.unidade_id, false))
        << inst.log().toStdString();
    const auto depoisDeA = tudo();

    // B changes the fax and removes a bed: refused, before anything is
    // journalled or written.
    eb.fax = "1130305050";
    const TLeito leito = eb.leitos.takeLast();
    TInfoExclusao removido;
    removido.no_tabela = "LMORV002";
    removido.comp_chv1 = eb.unidade_id;
    removido.comp_chv2 = leito.cod_leito;
    removido.comp_chv3 = leito.codtpleito;
    const QList<TInfoExclusao> removidos{removido};
    EXPECT_FALSE(b.cadastros->GravaEstabelecimento(2, eb, false, &removidos, false, eb.unidade_id, false));
    recusadaPorA(*b.cadastros);
    EXPECT_EQ(tudo(), depoisDeA);
    EXPECT_TRUE(inst.log().contains("gravação recusada")) << inst.log().toStdString();
    // Nor can B delete what A has just saved.
    EXPECT_FALSE(b.cadastros->GravaEstabelecimento(3, eb, false, nullptr, false, eb.unidade_id, false));
    EXPECT_EQ(tudo(), depoisDeA);

    // Loaded again, B saves on top of A's change; then A, which has not
    // loaded it again, is refused in turn.
    eb = b.estabelecimento();
    EXPECT_EQ(eb.telefone, "1130304040");
    eb.fax = "1130305050";
    ASSERT_TRUE(b.cadastros->GravaEstabelecimento(2, eb, false, nullptr, false, eb.unidade_id, false));
    EXPECT_FALSE(b.cadastros->GravadoPorOutraEstacao().has_value());
    ea.NmUsuarioEmUso = cadastros->MarcaGravada();
    EXPECT_FALSE(cadastros->GravaEstabelecimento(2, ea, false, nullptr, false, ea.unidade_id, false));
    EXPECT_EQ(valor("select telefone || '|' || fax from lmorv004 where unidade_id = ?", {ea.unidade_id}),
              "1130304040|1130305050");
}

TEST_F(DuasEstacoes, OneWorkstationSavesTheSameRecordAgainAndAgain)
{
    // The mark its own save left is the one its next save is checked with.
    TEstabelecimento e = estabelecimento();
    TProfissional p = profissional(fixtures::kProfA);
    for (const char* telefone : {"1130301111", "1130302222", "1130303333"}) {
        e.telefone = telefone;
        ASSERT_TRUE(cadastros->GravaEstabelecimento(2, e, false, nullptr, false, e.unidade_id, false))
            << telefone << inst.log().toStdString();
        e.NmUsuarioEmUso = cadastros->MarcaGravada();
        p.telefone = telefone;
        ASSERT_TRUE(cadastros->GravaProfissional(2, p, false, false, false, nullptr))
            << telefone << inst.log().toStdString();
        p.NmUsuarioEmUso = cadastros->MarcaGravada();
    }
    EXPECT_EQ(valor("select telefone from lmorv004 where unidade_id = ?", {e.unidade_id}), "1130303333");
    EXPECT_EQ(valor("select telefone from lmorv018 where prof_id = ?", {fixtures::kProfA}), "1130303333");
    EXPECT_EQ(inst.log(), "");
}

TEST_F(DuasEstacoes, AProfessionalSavedElsewhereAfterHeWasLoadedIsNotOverwritten)
{
    TProfissional pa = profissional(fixtures::kProfA);
    TProfissional pb = b.profissional(fixtures::kProfA);
    pa.telefone = "1140401111";
    ASSERT_TRUE(cadastros->GravaProfissional(2, pa, false, false, false, nullptr)) << inst.log().toStdString();
    const auto depoisDeA = tudo();

    // B renames him and drops a bond: refused, nothing journalled.
    pb.nome_prof = "Maria Outra";
    pb.vinculos.removeLast();
    TInfoExclusao removido;
    removido.no_tabela = "LMORV021";
    removido.comp_chv1 = fixtures::kUnidadeId;
    removido.comp_chv2 = fixtures::kProfA;
    removido.comp_chv3 = "251510";
    removido.unidade_id = fixtures::kUnidadeId;
    const QList<TInfoExclusao> removidos{removido};
    EXPECT_FALSE(b.cadastros->GravaProfissional(2, pb, false, false, false, &removidos));
    recusadaPorA(*b.cadastros);
    EXPECT_FALSE(b.cadastros->GravaProfissional(3, pb, false, false, false, nullptr));
    EXPECT_EQ(tudo(), depoisDeA);

    pb = b.profissional(fixtures::kProfA);
    EXPECT_EQ(pb.telefone, "1140401111");
    pb.nome_prof = "Maria Outra";
    ASSERT_TRUE(b.cadastros->GravaProfissional(2, pb, false, false, false, nullptr)) << inst.log().toStdString();
    EXPECT_EQ(valor("select nome_prof || '|' || telefone from lmorv018 where prof_id = ?", {fixtures::kProfA}),
              "Maria Outra|1140401111");
}

TEST_F(DuasEstacoes, ASaveUnderWayHoldsTheRecordAgainstAnotherWorkstation)
{
    TEstabelecimento ea = estabelecimento();
    TEstabelecimento eb = b.estabelecimento();
    // A's save has written but not ended yet (it runs in A's transaction).
    QString usuario;
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    ea.telefone = "1150501111";
    ASSERT_TRUE(cadastros->GravaEstabelecimento(2, ea, true, nullptr, false, ea.unidade_id, false))
        << inst.log().toStdString();
    eb.fax = "1150502222";
    EXPECT_FALSE(b.cadastros->GravaEstabelecimento(2, eb, false, nullptr, false, eb.unidade_id, false));
    ASSERT_TRUE(b.cadastros->GravadoPorOutraEstacao().has_value());
    dm->FinalizaTransacao(true);
    EXPECT_EQ(valor("select telefone || '|' || coalesce(fax, '') from lmorv004 where unidade_id = ?",
                    {ea.unidade_id}),
              "1150501111|" + ea.fax);
}

namespace {

// A mark that a save of an earlier version left: written by a workstation
// without an id, it began with a blank.
TEST_F(DuasEstacoes, AMarkLeftByAWorkstationWithoutAnIdDoesNotBlockASave)
{
    for (const QString& marca : {QString(" 20261218002014178"), records::NovaMarcaGravacao(QString())}) {
        SCOPED_TRACE(marca.toStdString());
        dmtest::Instalacao::executa(inst.bancos().main,
                                    {"update lmorv004 set nmusuarioemuso = ? where unidade_id = ?",
                                     "update lmorv018 set nmusuarioemuso = ? where prof_id = ?"},
                                    {{marca, fixtures::kUnidadeId}, {marca, fixtures::kProfA}});
        TEstabelecimento e = estabelecimento();
        e.telefone = "1160601111";
        EXPECT_TRUE(cadastros->GravaEstabelecimento(2, e, false, nullptr, false, e.unidade_id, false))
            << inst.log().toStdString();
        TProfissional p = profissional(fixtures::kProfA);
        p.telefone = "1160601111";
        EXPECT_TRUE(cadastros->GravaProfissional(2, p, false, false, false, nullptr)) << inst.log().toStdString();
        EXPECT_FALSE(cadastros->GravadoPorOutraEstacao().has_value());
    }
    EXPECT_EQ(valor("select telefone from lmorv018 where prof_id = ?", {fixtures::kProfA}), "1160601111");
}

// Two workstations without a machine id (each with its own program folder).
class SemIdDeMaquina : public DuasEstacoes {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pastaA.isValid() && pastaB.isValid());
        const QStringList semId{pastaA.filePath("machine-id-ausente"), vazio()};
        fixtures::loadRegister(inst.bancos());
        conecta(sys::workstationId(semId, pastaA.path()));
        b.conecta(sys::workstationId(semId, pastaB.path()));
    }
    QString vazio()
    {
        QFile f(pastaB.filePath("machine-id"));
        f.open(QIODevice::WriteOnly);
        return f.fileName();
    }
    QTemporaryDir pastaA, pastaB;
};

TEST_F(SemIdDeMaquina, EachSavesItsRecordsAgainAndAgainAndRefusesTheOthersStaleSave)
{
    const QRegularExpression hex("^[0-9A-F]{8}$");
    ASSERT_TRUE(hex.match(dm->Estacao()).hasMatch()) << dm->Estacao().toStdString();
    ASSERT_TRUE(hex.match(b.dm->Estacao()).hasMatch()) << b.dm->Estacao().toStdString();
    ASSERT_NE(dm->Estacao(), b.dm->Estacao());

    TEstabelecimento eb = b.estabelecimento();
    TProfissional pb = b.profissional(fixtures::kProfA);
    TEstabelecimento e = estabelecimento();
    TProfissional p = profissional(fixtures::kProfA);
    for (const char* telefone : {"1170701111", "1170702222"}) {
        e.telefone = telefone;
        ASSERT_TRUE(cadastros->GravaEstabelecimento(2, e, false, nullptr, false, e.unidade_id, false))
            << telefone << inst.log().toStdString();
        e.NmUsuarioEmUso = cadastros->MarcaGravada();
        p.telefone = telefone;
        ASSERT_TRUE(cadastros->GravaProfissional(2, p, false, false, false, nullptr))
            << telefone << inst.log().toStdString();
        p.NmUsuarioEmUso = cadastros->MarcaGravada();
    }
    EXPECT_TRUE(cadastros->MarcaGravada().startsWith(dm->Estacao() + " "));
    const auto depoisDeA = tudo();

    // B loaded both before A's saves: refused, nothing of A's lost.
    eb.fax = "1170705555";
    EXPECT_FALSE(b.cadastros->GravaEstabelecimento(2, eb, false, nullptr, false, eb.unidade_id, false));
    ASSERT_TRUE(b.cadastros->GravadoPorOutraEstacao().has_value());
    EXPECT_TRUE(b.cadastros->GravadoPorOutraEstacao()->startsWith(QString::fromUtf8("estação ") + dm->Estacao()));
    pb.nome_prof = "Maria Outra";
    EXPECT_FALSE(b.cadastros->GravaProfissional(2, pb, false, false, false, nullptr));
    EXPECT_EQ(tudo(), depoisDeA);

    // Loaded again, B saves twice in a row as well.
    eb = b.estabelecimento();
    pb = b.profissional(fixtures::kProfA);
    for (const char* fax : {"1170705555", "1170706666"}) {
        eb.fax = fax;
        ASSERT_TRUE(b.cadastros->GravaEstabelecimento(2, eb, false, nullptr, false, eb.unidade_id, false))
            << fax << inst.log().toStdString();
        eb.NmUsuarioEmUso = b.cadastros->MarcaGravada();
        pb.no_email = QString("b%1@example.org").arg(fax);
        ASSERT_TRUE(b.cadastros->GravaProfissional(2, pb, false, false, false, nullptr))
            << fax << inst.log().toStdString();
        pb.NmUsuarioEmUso = b.cadastros->MarcaGravada();
    }
    EXPECT_EQ(valor("select telefone || '|' || fax from lmorv004 where unidade_id = ?", {e.unidade_id}),
              "1170702222|1170706666");
    // Only B's refusals are logged.
    EXPECT_EQ(inst.log().count("gravação recusada"), 2) << inst.log().toStdString();
    EXPECT_EQ(inst.log().count("uDmCadastros"), 2) << inst.log().toStdString();
}

}  // namespace
