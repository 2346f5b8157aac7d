// The state or municipal base load on the register fixture: the checked
// lines loaded into fresh databases, what the replacement keeps, the
// rejection report against its golden file, and a failing load that puts
// the previous databases back.
#include "importacao_ambiente.h"

#include "foundation/dm_consultas.h"
#include "foundation/substituicao_bancos.h"
#include "movement/carga_base.h"
#include "platform/sys/private_file.h"
#include "support/test_databases.h"

#include <QDate>
#include <QFileInfo>

namespace {

const QString U1 = "3550302000001";  // loads
const QString U2 = "3550302000002";  // type unknown: reported with its own code and name
const QString U3 = "3550302000003";  // activity unknown: reported without a name
const QString P1 = "0000000000000011";
const QString P2 = "0000000000000022";

// A load line: the named fields at their places, the others empty.
QString linhaCarga(const QString& tabela, const QList<std::pair<QString, QString>>& valores)
{
    for (const carga::Layout& l : carga::Layouts()) {
        if (l.tabela != tabela)
            continue;
        QStringList campos(l.campos.size());
        for (const auto& [nome, valor] : valores) {
            const int i = l.campos.indexOf(nome);
            EXPECT_GE(i, 0) << nome.toStdString();
            campos[i] = valor;
        }
        return campos.join('\t');
    }
    ADD_FAILURE() << tabela.toStdString();
    return {};
}

QString estab(const QString& id, const QString& kuve, const QString& nome, const QString& tipo = "22",
              const QString& ativ = "04")
{
    return linhaCarga("LMORV004",
                      {{"UNIDADE_ID", id},
                       {"KUVE", kuve},
                       {"NOME_FANTA", nome},
                       {"TP_UNID_ID", tipo},
                       {"COD_ATIV", ativ},
                       {"COD_NATORG", "07"},
                       {"COD_ESFADM", "04"},
                       {"CODMUNGEST", "355030"},
                       {"DATA_ATU", "01/08/2014"},
                       {"USUARIO", "MORV"}});
}

QString leito(const QString& codigo, const QString& id, const QString& tipo)
{
    return linhaCarga("LMORV002",
                      {{"COD_LEITO", codigo}, {"UNIDADE_ID", id}, {"CODTPLEITO", tipo}, {"QTDE_EXIST", "2"}});
}

// The steps of the replacement, each with whether its marker stood then.
QString g_pastaMarca;
QStringList g_etapas;
void anotaEtapa(const char* etapa)
{
    g_etapas << QString::fromUtf8(etapa) + (substituicao::existe(g_pastaMarca) ? " +" : " -");
}

class Carga : public importacao_teste::Ambiente {
protected:
    void SetUp() override
    {
        importacao_teste::Ambiente::SetUp();
        testsupport::copyTemplateArchive(inst.pasta());
        mov->ConectaModulos(*consultas, *simplificado, *cadastros);
        carga = std::make_unique<TCargaBase>(*dm, *consultas);
        carga->SetaPastaTemporaria(pasta);
        executa({"update morvgest set sigla_est = 'SP', indgestor = '3'",
                 "insert into usuarios (a, b, c) values ('USUARIO1', 'SENHA1', 'N')",
                 "insert into acessosusuario (a, b) values ('USUARIO1', '1002005')"});

        escreve("lmorv004.txt",
                {estab(U1, "2000001", "ESTAB BOM"), estab(U2, "2000002", "TIPO RUIM", "99"),
                 estab(U3, "2000003", "ATIVIDADE RUIM", "22", "77")});
        // A load file in UTF-8 is read as UTF-8.
        escreveUtf8("LMORV018.TXT",
                {linhaCarga("LMORV018", {{"PROF_ID", P1}, {"CPF_PROF", "52998224725"}, {"NOME_PROF", "ANA JOSÉ"}}),
                 linhaCarga("LMORV018", {{"PROF_ID", P2}, {"CPF_PROF", "11144477735"}, {"NOME_PROF", "RUI"}})});
        escreve("LMORV002.TXT",
                {leito("01", U1, "01"), leito("01", U1, "01"), leito("65", U1, "02"), leito("99", U1, "03"),
                 leito("01", U2, "01"), leito("01", U3, "01")});
        escreve("LMORV021.TXT",
                {linhaCarga("LMORV021",
                            {{"PROF_ID", P1},
                             {"COD_CBO", "225125"},
                             {"UNIDADE_ID", U1},
                             {"IND_VINC", "010101"},
                             {"CG_HORAAMB", "20"}}),
                 linhaCarga("LMORV021",
                            {{"PROF_ID", P2}, {"COD_CBO", "999999"}, {"UNIDADE_ID", U1}, {"IND_VINC", "010101"}})});
        escreve("LMORV023.TXT", {"001\tBANCO DO BRASIL", "237\tBRADESCO", "237\tBRADESCO S.A.", "341\tITAU"});
        escreve("LMORV024.TXT",
                {"1234\t237\tAG CENTRO\t35", "0001\t001\tAG BB\t35", "5555\t999\tAG SEM BANCO\t35",
                 "4321\t104\tAG CAIXA\t35", "7777\t341\tAG UF\tSP", "0042\t341\tAG ITAU\t35"});
        escreve("LMORV039.TXT",
                {linhaCarga("LMORV039", {{"UNIDADE_ID", U1}, {"SQ_RESIDENCIA", "1"}, {"COD_MUN", "355030"}})});
        escreve("LMORV047.TXT",
                {linhaCarga("LMORV047",
                            {{"UNIDADE_ID", U1}, {"SQ_RESIDENCIA", "1"}, {"PROF_ID", P1}, {"COD_CBO", "225125"}}),
                 linhaCarga("LMORV047",
                            {{"UNIDADE_ID", U1},
                             {"SQ_RESIDENCIA", "1"},
                             {"PROF_ID", "0000000000000099"},
                             {"COD_CBO", "225125"}})});
    }

    QString relatorio() const
    {
        QFile f(dm->PastaRelatorios() + "RelatorioDeCarga.txt");
        return f.open(QIODevice::ReadOnly) ? sys::fromCp1252(f.readAll()) : QString();
    }

    std::unique_ptr<TCargaBase> carga;
};

}  // namespace

TEST_F(Carga, CarregaAsLinhasVerificadasEMantemGestorUsuariosETabelasNacionais)
{
    const auto antes = tabelas();
    // The new databases are reached as the ones they replace were.
    const QString principal = inst.pasta() + "KUVE.GDB";
    const QString historico = inst.pasta() + "KUVEH.GDB";
    ASSERT_TRUE(QFile::setPermissions(historico,
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    const QList<QFileDevice::Permissions> modos{QFile::permissions(principal), QFile::permissions(historico)};
    ASSERT_TRUE(carga->CarregaBase(nullptr)) << carga->Erro().toStdString() << inst.log().toStdString();
    EXPECT_EQ((QList<QFileDevice::Permissions>{QFile::permissions(principal), QFile::permissions(historico)}), modos);

    EXPECT_EQ(linhasDe("LMORV004", {"UNIDADE_ID", "KUVE", "STATUSMOV"}), QStringList{U1 + "|2000001|1"});
    EXPECT_EQ(valor("select cast(dt_validacao as date) from lmorv004"), QDate::currentDate().toString("yyyy-MM-dd"));
    // The repeated bed, the unknown bed and the beds of refused establishments are not loaded.
    EXPECT_EQ(linhasDe("LMORV002", {"COD_LEITO", "UNIDADE_ID", "CODTPLEITO", "STATUSMOV"}),
              (QStringList{"01|" + U1 + "|01|2", "65|" + U1 + "|02|2"}));
    EXPECT_EQ(linhasDe("LMORV021", {"PROF_ID", "COD_CBO", "CG_HORAAMB"}), QStringList{P1 + "|225125|20"});
    EXPECT_EQ(linhasDe("LMORV018", {"PROF_ID", "NOME_PROF", "STATUSMOV"}),
              (QStringList{P1 + "|ANA JOSÉ|1", P2 + "|RUI|1"}));
    EXPECT_EQ(linhasDe("LMORV047", {"PROF_ID"}), QStringList{P1});
    // The banks of the load (the last description of a run, the last run
    // too, never 001) beside the template's; agencies only of those banks.
    const QString hoje = QDate::currentDate().toString("yyyy-MM-dd");
    EXPECT_EQ(linhasDe("LMORV023", {"COD_BANCO", "DESCRICAO", "DATA_ATU"}),
              (QStringList{"001|BANCO DO BRASIL|2014-08-22", "104|CAIXA ECONOMICA FEDERAL|2014-08-22",
                           "237|BRADESCO S.A.|" + hoje, "341|ITAU|" + hoje}));
    EXPECT_EQ(linhasDe("LMORV024", {"NUM_AGEN", "COD_BANCO", "NOME_AGENC"}),
              (QStringList{"0042|341|AG ITAU", "1234|237|AG CENTRO"}));

    // Kept across the replacement: manager, users, national tables.
    const auto depois = tabelas();
    for (const QString t : {"MORVGEST", "USUARIOS", "ACESSOSUSUARIO", "NMORV001", "NMORV026", "NMORV005", "NMORV058"})
        EXPECT_EQ(depois.value(t), antes.value(t)) << t.toStdString();
    EXPECT_TRUE(
        linhas("select competencia from kuvehist").contains(QDate::currentDate().addMonths(-1).toString("yyyyMM")));
    // Keys back in place; the previous files and the load files gone.
    EXPECT_GT(valor("select count(*) from rdb$relation_constraints where rdb$constraint_type = 'FOREIGN KEY'").toInt(),
              0);
    EXPECT_FALSE(QFileInfo::exists(inst.pasta() + "anterior.gdb"));
    EXPECT_FALSE(substituicao::existe(inst.pasta()));
    EXPECT_FALSE(QFileInfo::exists(pasta + "lmorv004.txt"));
    // The database it replaced held establishments: a copy of it was made first.
    EXPECT_EQ(QDir(dm->PastaBackup()).entryList({"BK*.zip"}, QDir::Files).size(), 1);

    // The lines refused are told, with the report that lists them (hers alone).
    const QString arquivoRelatorio = dm->PastaRelatorios() + "RelatorioDeCarga.txt";
    EXPECT_EQ(carga->Aviso(),
              "5 linhas dos arquivos de carga foram recusadas; veja o relatório " + arquivoRelatorio + ".");
    EXPECT_EQ(QFile::permissions(arquivoRelatorio) & 0x7077, sys::kOwnerOnly);

    QFile golden(QStringLiteral(GKUVE_GOLDEN_DIR) + "/RelatorioDeCarga.txt");
    // GKUVE_ATUALIZA_GOLDEN=1 writes the report as the new golden file.
    if (qEnvironmentVariableIsSet("GKUVE_ATUALIZA_GOLDEN") && golden.open(QIODevice::WriteOnly))
        golden.write(sys::toCp1252(relatorio()));
    golden.close();
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(relatorio(), sys::fromCp1252(golden.readAll()));
}

TEST_F(Carga, CargaQueFalhaDevolveABaseAnterior)
{
    // The same establishment twice (not in a row): the table refuses it.
    escreve("LMORV004.TXT",
            {estab(U1, "2000001", "ESTAB BOM"), estab(U3, "2000003", "OUTRO"), estab(U1, "2000001", "DE NOVO")});
    QFile::remove(pasta + "lmorv004.txt");
    const auto antes = tabelas();
    g_pastaMarca = dm->PastaBD();
    g_etapas.clear();
    substituicao::setObservadorEtapas(anotaEtapa);
    EXPECT_FALSE(carga->CarregaBase(nullptr));
    substituicao::setObservadorEtapas(nullptr);
    EXPECT_TRUE(carga->Erro().startsWith("Erro ao carregar a tabela LMORV004: ")) << carga->Erro().toStdString();
    EXPECT_EQ(tabelas(), antes);
    // The marker stood from the load's first step until the previous files
    // were back: killed anywhere between, the next start puts them back
    // and says so.
    EXPECT_EQ(g_etapas, (QStringList{"marca gravada +", "carga: copia de seguranca +", "marca ampliada +",
                                     "base principal separada +", "base historico separada +", "modelo extraido +",
                                     "carga: carregada +", "base principal devolvida +", "base historico devolvida +",
                                     "marca removida -"}));
    EXPECT_TRUE(inst.log().contains("uDmMov - CarregaBase - 001 - LMORV004  :  "));
    // The load files stay for another try; the report holds the error.
    EXPECT_TRUE(QFileInfo::exists(pasta + "LMORV004.TXT"));
    EXPECT_TRUE(relatorio().contains("LMORV004")) << relatorio().toStdString();
    // The program works on with the previous databases.
    TGestor gestor;
    ASSERT_TRUE(consultas->LeGestor(gestor));
    EXPECT_EQ(gestor.sigla_est, "SP");
}

// A load that would leave no establishment would replace the register by
// an empty one: it keeps the previous databases and says why.
TEST_F(Carga, CargaSemNenhumEstabelecimentoMantemABaseAnterior)
{
    const auto recusado = [](const QString& id, const QString& natureza, const QString& esfera) {
        return linhaCarga("LMORV004",
                          {{"UNIDADE_ID", id},
                           {"KUVE", id.right(7)},
                           {"NOME_FANTA", "RECUSADO"},
                           {"TP_UNID_ID", "22"},
                           {"COD_ATIV", "04"},
                           {"COD_NATORG", natureza},
                           {"COD_ESFADM", esfera},
                           {"CODMUNGEST", "355030"}});
    };
    const QString arquivoRelatorio = dm->PastaRelatorios() + "RelatorioDeCarga.txt";
    const struct {
        const char* nome;
        QStringList estabelecimentos;  // none: a file of blank lines
        QStringList semArquivo;
        QString erro;
    } casos[] = {
        // The two establishments and three lines of other files refused.
        {"todos recusados",
         {recusado(U1, "07", "99"), recusado(U2, "99", "04")},
         {},
         "Nenhum estabelecimento foi carregado: a base atual foi mantida.\r5 linhas dos arquivos de carga foram "
         "recusadas; veja o relatório " +
             arquivoRelatorio + "."},
        {"nenhuma linha de estabelecimento",
         {},
         {"LMORV002.TXT", "LMORV021.TXT", "LMORV047.TXT"},
         "Nenhum estabelecimento foi carregado (o arquivo LMORV004.TXT não foi encontrado ou não tem linhas): a base "
         "atual foi mantida."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(pasta + "lmorv004.txt");
        escreve("LMORV004.TXT", c.estabelecimentos.isEmpty() ? QStringList{"", "  "} : c.estabelecimentos);
        for (const QString& a : c.semArquivo)
            QFile::remove(pasta + a);
        const auto antes = tabelas();
        ASSERT_FALSE(antes.value("LMORV004").isEmpty());
        EXPECT_FALSE(carga->CarregaBase(nullptr));
        EXPECT_EQ(carga->Erro(), c.erro);
        EXPECT_EQ(carga->Aviso(), QString());
        if (!c.estabelecimentos.isEmpty()) {
            EXPECT_TRUE(relatorio().contains("ESFERA ADMINISTRATIVA INVÁLIDA")) << relatorio().toStdString();
            EXPECT_TRUE(relatorio().contains("NATUREZA DA ORGANIZAÇÃO INVÁLIDA"));
        }
        EXPECT_TRUE(inst.log().contains("uDmMov - CarregaBase - 012 - " + QString(c.erro).replace('\r', ' ')))
            << inst.log().toStdString();
        EXPECT_EQ(tabelas(), antes);
        EXPECT_FALSE(substituicao::existe(inst.pasta()));
        EXPECT_FALSE(QFileInfo::exists(inst.pasta() + "anterior.gdb"));
        // The load files stay for another try.
        EXPECT_TRUE(QFileInfo::exists(pasta + "LMORV018.TXT"));
    }
    // The second refused no line: it leaves no report.
    EXPECT_FALSE(QFileInfo::exists(arquivoRelatorio));
}

TEST_F(Carga, ValorQueAColunaNaoAceitaDevolveABaseAnterior)
{
    const struct {
        const char* nome;
        QString arquivo;
        QStringList linhas;
        QString mensagem;  // in the error text, the error log and the report
    } casos[] = {
        {"nome longo demais",
         "lmorv004.txt",
         {estab(U1, "2000001", "ESTAB BOM"), estab("3550302000004", "2000004", QString(5000, 'N'))},
         "Arquivo lmorv004.txt, linha 2, campo NOME_FANTA: texto de 5000 caracteres, o campo aceita 60 (\"" +
             QString(40, 'N') + "...\")"},
        {"data impossível",
         "LMORV002.TXT",
         {leito("01", U1, "01"), linhaCarga("LMORV002", {{"COD_LEITO", "65"},
                                                         {"UNIDADE_ID", U1},
                                                         {"CODTPLEITO", "02"},
                                                         {"DATA_ATU", "31/02/2014"}})},
         "Arquivo LMORV002.TXT, linha 2, campo DATA_ATU: \"31/02/2014\" não é uma data válida (dd/mm/aaaa)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        escreve("lmorv004.txt", {estab(U1, "2000001", "ESTAB BOM")});
        escreve(c.arquivo, c.linhas);
        const auto antes = tabelas();
        EXPECT_FALSE(carga->CarregaBase(nullptr));
        EXPECT_TRUE(carga->Erro().endsWith(c.mensagem)) << carga->Erro().toStdString();
        EXPECT_TRUE(inst.log().contains(c.mensagem)) << inst.log().toStdString();
        EXPECT_TRUE(relatorio().contains(c.mensagem)) << relatorio().toStdString();
        EXPECT_EQ(tabelas(), antes);
        EXPECT_TRUE(QFileInfo::exists(pasta + c.arquivo));
    }
}

TEST(CargaVerificacao, BancosEAgenciasEmSequencia)
{
    carga::Verificador v("17/12/2026");
    v.IniciaArquivo("LMORV023");
    QList<QStringList> saida;
    for (const QString l : {"001\tBB", "237\tA", "237\tB", "1\tCURTO", "341\tC"})
        saida += v.Verifica(l.split('\t'));
    saida += v.TerminaArquivo();
    EXPECT_EQ(saida, (QList<QStringList>{{"237", "B", "17/12/2026"}, {"341", "C", "17/12/2026"}}));
    EXPECT_FALSE(v.CodigoInvalido("LMORV023237"));
    EXPECT_TRUE(v.CodigoInvalido("LMORV023001"));
}
