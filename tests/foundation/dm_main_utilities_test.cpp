// The core module's utilities: data packets of a query, the table list and
// the work files, movement status setters, emptying a table, web flags.
#include "dm_main_fixture.h"

#include "foundation/system_functions.h"
#include "platform/packet/packet_reader.h"

using dmtest::Instalacao;

TEST(DmMainUtilities, QueryRowsBecomeAPacketWithTheExportHeader)
{
    Instalacao inst(testsupport::DatabaseSet::Sample);
    auto dm = dmtest::conectado();
    Instalacao::executa(inst.bancos().main,
                        {"update LMORV004 set nome_fanta = 'CLÍNICA SÃO JOSÉ', complement = null"});
    const QString arquivo = inst.pasta() + "LMORV004.XML";
    db::Query q(dm->ibtConsultas());
    // A join and a computed column: the fields come from the statement.
    q.prepare("select a.unidade_id, a.nome_fanta, a.complement, a.data_exped, a.dt_validacao, "
              "n.descricao as ds_natureza, count(*) as qtd from LMORV004 a "
              "left join NMORV008 n on n.cod_natorg = a.cod_natorg where a.unidade_id like ? "
              "group by 1, 2, 3, 4, 5, 6");
    q.bind(0, "%");
    ASSERT_TRUE(dm->ExportaXML(q, arquivo));
    EXPECT_TRUE(inst.mensagens.entries.isEmpty());

    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes.left(66), QByteArray(kCabecalhoXmlExportacao));
    // Windows-1252 bytes in the file.
    EXPECT_TRUE(bytes.contains("CL\xcdNICA S\xc3O JOS\xc9"));

    packet::Packet p;
    QString erro;
    ASSERT_TRUE(packet::readPacket(bytes, &p, &erro)) << erro.toStdString();
    ASSERT_EQ(p.fields.size(), 7);
    const QStringList nomes = {"UNIDADE_ID", "NOME_FANTA", "COMPLEMENT", "DATA_EXPED", "DT_VALIDACAO",
                               "DS_NATUREZA", "QTD"};
    for (int i = 0; i < nomes.size(); ++i)
        EXPECT_EQ(p.fields.at(i).name, nomes.at(i));
    EXPECT_EQ(p.fields.at(0).type, packet::FieldType::String);
    EXPECT_EQ(p.fields.at(0).width, 31);
    EXPECT_EQ(p.fields.at(6).type, packet::FieldType::Int64);
    ASSERT_EQ(p.rows.size(), 1);
    EXPECT_EQ(p.rows.at(0).at(0).toString(), "0000000000000000011222333000181");
    EXPECT_EQ(p.rows.at(0).at(1).toString(), QString::fromUtf8("CLÍNICA SÃO JOSÉ"));
    EXPECT_TRUE(p.rows.at(0).at(2).isNull());
    EXPECT_EQ(p.rows.at(0).at(6).toLongLong(), 1);
}

TEST(DmMainUtilities, PacketOfAFailingQueryOrUnwritableFileIsReported)
{
    Instalacao inst;
    auto dm = dmtest::conectado();
    {
        db::Query q(dm->ibtConsultas());
        q.prepare("select cast(versao as integer) from CMORV000");  // "3.0.40" is no integer
        EXPECT_FALSE(dm->ExportaXML(q, inst.pasta() + "CMORV000.XML"));
    }
    {
        db::Query q(dm->ibtConsultas());
        q.prepare("select versao from CMORV000");
        EXPECT_FALSE(dm->ExportaXML(q, inst.pasta() + "nao/existe/CMORV000.XML"));
    }
    ASSERT_EQ(inst.mensagens.entries.size(), 2);
    EXPECT_EQ(inst.mensagens.entries.at(0).kind, 0);
    EXPECT_EQ(inst.mensagens.entries.at(1).kind, 0);
}

TEST(DmMainUtilities, TableListAndWorkFiles)
{
    QStringList tabelas;
    TdmMain::ListaTabelas(tabelas, false);
    EXPECT_EQ(tabelas.size(), 75);
    EXPECT_EQ(tabelas.first(), "MORVGEST");
    EXPECT_EQ(tabelas.last(), "LMORV092");
    TdmMain::ListaTabelas(tabelas, true);
    EXPECT_EQ(tabelas.size(), 131);
    EXPECT_EQ(tabelas.last(), "NMORV101");
    EXPECT_EQ(tabelas.removeDuplicates(), 0);

    auto dir = testsupport::makeTempDir();
    const QString pasta = dir->path() + "/";
    TdmMain dm;
    // A folder without work files.
    EXPECT_TRUE(dm.ExcluiArquivosTrabalho(pasta));

    const QStringList trabalho = {"INFO.TXT", "LMORV004.XML", "lmorv004.xml", "NMORV005.DBF", "NMORV005.MDX",
                                  "LMORV021.TMP", "Kuvehist.Kuveh", "CMORV000.KUVE", "MORVGEST.TXT"};
    const QStringList outros = {"LMORV004.PDF", "outro.xml", "BK010120141200.zip", "LMORV004.XML.bak"};
    for (const QString& f : trabalho + outros)
        dmtest::escreve(pasta + f, "x");
    EXPECT_TRUE(dm.ExcluiArquivosTrabalho(pasta));
    QStringList restantes = QDir(pasta).entryList(QDir::Files);
    restantes.sort();
    QStringList esperados = outros;
    esperados.sort();
    EXPECT_EQ(restantes, esperados);
}

TEST(DmMainUtilities, MovementStatusOfEstablishments)
{
    Instalacao inst(testsupport::DatabaseSet::Sample);
    // A second establishment, deactivated.
    Instalacao::executa(inst.bancos().main,
                        {"insert into LMORV004 (unidade_id, statusmov, cd_motivo_desab) values ('DESATIVADO', '3', '01')"});
    auto status = [&] {
        return Instalacao::consulta(inst.bancos().main,
                                    "select unidade_id || '=' || statusmov from LMORV004 order by unidade_id");
    };
    const QString ativo = "0000000000000000011222333000181";
    auto dm = dmtest::conectado();
    // A deactivated establishment keeps its status even when its id is given.
    EXPECT_TRUE(dm->GravaStatusMovEstab("DESATIVADO", "1", false));
    EXPECT_TRUE(dm->GravaStatusMovEstab(ativo, "2", false));
    EXPECT_EQ(status(), (QStringList{ativo + "=2", "DESATIVADO=3"}));
    EXPECT_TRUE(dm->GravaStatusMovEstab("", "7", false));
    EXPECT_EQ(status(), (QStringList{ativo + "=7", "DESATIVADO=3"}));

    EXPECT_TRUE(dm->GravaStatusMovEstabelecimentos("2", true, false));
    EXPECT_EQ(status(), (QStringList{ativo + "=7", "DESATIVADO=2"}));
    // Inside the caller's transaction nothing is committed by the setter.
    QString usuario;
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    EXPECT_TRUE(dm->GravaStatusMovEstabelecimentos("1", false, true));
    dm->FinalizaTransacao(false);
    EXPECT_EQ(status(), (QStringList{ativo + "=7", "DESATIVADO=2"}));
    EXPECT_EQ(inst.log(), "");
}

TEST(DmMainUtilities, EmptyingATableTakesOnlyCatalogueNames)
{
    Instalacao inst;
    auto dm = dmtest::conectado();
    Instalacao::executa(inst.bancos().main, {"insert into TRMORV02 (unidade_id) values ('X')"});
    EXPECT_TRUE(dm->ExcluiTabela("trmorv02"));
    EXPECT_EQ(Instalacao::consulta(inst.bancos().main, "select count(*) from TRMORV02"), QStringList{"0"});
    EXPECT_FALSE(dm->ExcluiTabela("TRMORV02; drop table CMORV000"));
    EXPECT_TRUE(inst.log().contains("uDmMain 003 "));
    EXPECT_EQ(Instalacao::consulta(inst.bancos().main, "select versao from CMORV000"), QStringList{"3.0.40"});
}

TEST(DmMainUtilities, WebAndProxyFlags)
{
    TdmMain dm;
    EXPECT_FALSE(dm.InternetAtiva("C"));
    EXPECT_TRUE(dm.InternetAtiva("T"));
    EXPECT_TRUE(dm.InternetAtiva("C"));
    EXPECT_FALSE(dm.InternetAtiva("F"));

    EXPECT_TRUE(dm.ConfiguraProxy("SIM", "px", "8080", "u", "cifrada"));
    EXPECT_TRUE(dm.ProxyAtivo());
    EXPECT_EQ(dm.ProxySenha(), "cifrada");
    EXPECT_TRUE(dm.ConfiguraProxy("sim", "px", "8080", "u", "cifrada"));
    EXPECT_FALSE(dm.ProxyAtivo());
    EXPECT_EQ(dm.ProxyEndereco(), "");
}
