// The reference-file imports on the register fixture: each loads its
// fixture files into its tables and records its package; a failing import
// leaves every table as it was.
#include "importacao_ambiente.h"

#include "foundation/dm_consultas.h"
#include "foundation/error_log.h"

#include <QDate>
#include <QFileInfo>

using importacao_teste::linha;

namespace {

// Adds nothing to the shared environment; it gives these tests a suite name of their own, and they
// reach the importer, the load folder and the error log through the base class.
class Importacao : public importacao_teste::Ambiente { };

// One load file to be written into the load folder. The names mix upper and lower case on purpose
// of the match: COOPERCBO is written as coopercbo.txt, ENSKUVE as ENSKUVE.TXT.
struct Arquivo {
    QString nome;
    QStringList linhas;
};

// One row of the table-driven test below: the import code to run, the files it needs and the rows
// one of its tables must then hold. The order of the files matters when a package is given,
// because the expected package date is read from the first of them.
struct Caso {
    const char* nome;
    int codigo;
    QList<Arquivo> arquivos;
    QString tabela;
    QStringList colunas;
    // Each string is a row with its columns joined by '|', in the order of colunas. An empty text
    // leaves nothing between the bars, while a null reads "<null>". The rows do not follow the
    // file: in the first case 350950 is expected before 355030, though its line comes second.
    QStringList esperado;
    QString pacote;  // the package recorded, none when empty
};

// In the ISO form in which the compared rows show a date; the teaching-hospital case expects it in
// DATA_ATU.
const QString kHoje = QDate::currentDate().toString("yyyy-MM-dd");

// The lines are built with linha, which takes pairs of a position counted from 1 and a text. In
// the first case the code at 7 has seven characters and fills 7 to 13, so the next field starts at
// 14. A new case must keep to these positions, since a shift by one moves text into the
// neighbouring field.
QList<Caso> casos()
{
    return {
        // Header skipped, a short line gives empty fields, a name keeps its
        // leading blanks (the readers here trim the trailing ones).
        {"cooperativas",
         5003100,
         {{"coopercbo.txt",
           {"CABECALHO DO ARQUIVO", linha({{1, "355030"}, {7, "2077485"}, {14, "225125"}, {20, "  COOP SAÚDE  "}}),
            "3509502088"}}},
         "LMORV062",
         {"COD_MUN", "KUVE", "COD_CBO", "NOME_FANTA"},
         {"350950|2088||", "355030|2077485|225125|  COOP SAÚDE"},
         ""},
        // Every field trimmed; a line shorter than 298 has no legal nature.
        {"gerentes de contratos",
         5003300,
         {{"GerenteAdminContratos.txt",
           {"CNPJ", linha({{1, "11222333000181"}, {15, "  EMPRESA GESTORA  "}, {205, "355030 "}, {298, "2062"}}),
            linha({{1, "22333444000199"}, {15, "OUTRA"}})}}},
         "NMORV101",
         {"NU_CNPJ_ADM", "NO_EMPRESARIAL", "CO_MUNICIPIO", "CO_NATUREZA_JUR"},
         {"11222333000181|EMPRESA GESTORA|355030|2062", "22333444000199|OUTRA||"},
         ""},
        // No header; the load stamps date, user and an empty launch date.
        {"hospitais de ensino",
         5002900,
         {{"ENSKUVE.TXT", {linha({{1, "2077485"}, {8, "PORTARIA 1"}, {68, "201401"}, {74, "201412"}})}}},
         "LMORV049",
         {"KUVE", "CMPT_INICIAL", "CMPT_FINAL", "DT_LANCAMENTO", "DATA_ATU", "USUARIO"},
         {"2077485|201401|201412|<null>|" + kHoje + "|GKUVE"},
         ""},
        // Fields at fixed positions whatever stands between them.
        {"KUVE válidos",
         5002500,
         {{"kuveval.TXT", {"2077485X355030X201409X01X1X2", "2088888;355030;201409;  ; ;1"}},
          {"KUVE_PUV.txt", {linha({{1, "2077485"}, {9, " CLINICA "}, {70, "355030"}, {77, "S"}, {79, "22"}})}},
          {"COORDCAP.txt", {linha({{1, "2077485"}, {356, "40"}})}}},
         "LMORV057",
         {"KUVE", "COD_MUN", "COMPETENCIA", "CD_MOTIVO_DESAB", "TP_GESTAO", "STATUS_ESTAB"},
         {"2077485|355030|201409|01|1|2", "2088888|355030|201409|||1"},
         "04"},
        // Dates read "dd/mm/yyyy" (an impossible one fails the import:
        // importacao_entradas.cpp).
        {"DOLK",
         5002300,
         {{"BasesDescentralizadasBrasil.txt",
           {"H",
            linha({{1, "3550302077485"}, {32, "00001"}, {37, "BASE"}, {514, "28/02/2014"}, {524, "01/03/2014 "}})}},
          {"DOLK192BRASIL.TXT", {"H", linha({{1, "3550302077485"}, {105, "01/01/2014"}})}}},
         "NMORV083",
         {"UNIDADE_ID", "SEQ_BASE", "DATA_ATIV", "DATA_DESATIV"},
         {QString("3550302077485").leftJustified(31) + "|00001|2014-02-28|2014-03-01"},
         "03"},
        // The header has no service code and is not loaded.
        {"terceiros",
         5002700,
         {{"lmorvter.txt",
           {"CABECALHO",
            linha({{1, "2077485"},
                   {15, "121"},
                   {18, "001"},
                   {21, "355030"},
                   {28, "11222333000181"},
                   {184, "S"},
                   {185, "N"}})}}},
         "LMORV061",
         {"COD_MUN", "KUVE", "CODSERVICO", "COD_CLASS", "CNPJ_CPF", "D_AMBPUV", "D_HOSPPUV"},
         {"355030|2077485|121|001|11222333000181|S|N"},
         "06"},
        // LF line ends; without an establishment of type 70 the
        // organisation list stays empty.
        {"natureza jurídica",
         5002800,
         {{"ESTNATJURBRASIL.txt",
           {"H",
            "112223330001812062"
            "01"}},
          {"CNPJONGSBRASIL.txt", {"H", linha({{1, "99888777000166"}, {15, "ONG"}})}}},
         "NMORV086",
         {"NU_CNPJ", "CO_NATUREZA_JUR", "CO_ESFERA_ADM"},
         {"11222333000181|2062|01"},
         "07"},
    };
}

}  // namespace

TEST_F(Importacao, CadaImportacaoCarregaSeusArquivosERegistraSeuPacote)
{
    // The cases share one database and one folder, with no reset between them. This works because
    // each names a different main table; a new case on a table already used would also meet the
    // earlier rows.
    for (const Caso& c : casos()) {
        SCOPED_TRACE(c.nome);
        // The last argument selects the line ends: false, for the legal-nature case alone, gives
        // LF. The choice hangs on the text of the case's name, so renaming that case would quietly
        // lose the LF coverage.
        for (const Arquivo& a : c.arquivos)
            escreve(a.nome, a.linhas, QString(c.nome) != "natureza jurídica");
        // Stops the whole test on a failure, as the later checks on the side tables need every
        // earlier import to have run.
        ASSERT_TRUE(imp->Executa(c.codigo, nullptr, nullptr)) << imp->Erro().toStdString();
        EXPECT_EQ(imp->Erro(), QString());
        EXPECT_EQ(linhasDe(c.tabela, c.colunas), c.esperado);
        if (c.pacote.isEmpty())
            continue;
        // The package date is the modification time of the case's first file, not a date inside
        // it. It is read back from the disk because the file was written moments ago.
        const QString data = QFileInfo(pasta + c.arquivos.first().nome).lastModified().toString("dd/MM/yyyy");
        // The second value does not come from the lines: those of kuveval.txt carry 201409, yet
        // 201408 is expected here as for the other packages.
        EXPECT_EQ(pacote(c.pacote), (QStringList{data, "201408"}));
    }
    // The lists beside the first of each import.
    EXPECT_EQ(linhasDe("NMORV082", {"KUVE", "NOME_FANTA", "TP_UNID_ID"}), QStringList{"2077485|CLINICA|22"});
    // The 40 stands at position 356 of the COORDCAP.txt line, far beyond its other field, with
    // blanks between them.
    EXPECT_EQ(linhasDe("NMORV088", {"KUVE", "CH_TOTAL"}), QStringList{"2077485|40"});
    // The 13-character id comes back with 18 blanks after it, 31 in all. That is also the room it
    // has in the bases file, where the next field starts at 32.
    EXPECT_EQ(linhasDe("NMORV084", {"UNIDADE_ID", "DATA_ATIV"}),
              QStringList{QString("3550302077485").leftJustified(31) + "|2014-01-01"});
    // The file did hold one organisation, 99888777000166, so the empty table shows that its line
    // was left out.
    EXPECT_EQ(linhasDe("NMORV087", {"NU_CNPJ_ONG"}), QStringList());
    // Packages other than those recorded are untouched.
    EXPECT_EQ(valor("select dt_ultima_atualizacao from cmorv001 where codigo_arquivo = '01'"), QString());
}

// The old list is the row put straight into the table, the new one is the file. Both
// establishments must change status, although the old one is no longer listed afterwards.
TEST_F(Importacao, EstabelecimentosNotificantesDaListaAntigaEDaNovaFicamNaoAprovados)
{
    // Every establishment starts at '2', so a '1' found later can only come from the import.
    executa({"update lmorv004 set statusmov = '2'", "insert into nmorv073 (kuve) values ('2088888')"});
    escreve("KUVE_NOTIF.TXT", {"KUVE", "2077485"});
    ASSERT_TRUE(imp->ImportarEstabNotificantes(nullptr)) << imp->Erro().toStdString();
    // The old 2088888 is gone from the list, yet its establishment is expected at '1' below. The
    // import therefore has to use the old list before it replaces it.
    EXPECT_EQ(linhasDe("NMORV073", {"KUVE"}), QStringList{"2077485"});
    // 2099999 is in neither list and keeps its '2', and so does the establishment whose KUVE is
    // null.
    EXPECT_EQ(linhasDe("LMORV004", {"KUVE", "STATUSMOV"}),
              (QStringList{"2077485|1", "2088888|1", "2099999|2", "<null>|2"}));
}

TEST_F(Importacao, ArquivoAusenteOuLinhaRecusadaNaoMudaNenhumaTabela)
{
    // Gives the table a row to lose; with an empty table the comparisons below could not tell an
    // untouched list from an emptied one.
    executa({"insert into nmorv101 (nu_cnpj_adm, no_empresarial) values ('11222333000181', 'ANTIGA')"});
    const auto antes = tabelas();

    // A file that is not there: nothing emptied, the cause for the dialog.
    EXPECT_FALSE(imp->ImportarGerenteAdminContrato(nullptr));
    // The name is expected in capitals, whatever spelling a file on the disk might have had.
    EXPECT_TRUE(imp->Erro().contains("GERENTEADMINCONTRATOS.TXT")) << imp->Erro().toStdString();
    EXPECT_EQ(tabelas(), antes);

    // A row the table refuses (a repeated key) rolls the whole list back.
    escreve("GERENTEADMINCONTRATOS.TXT",
            {"H", linha({{1, "99888777000166"}, {15, "NOVA"}}), linha({{1, "99888777000166"}, {15, "REPETIDA"}})});
    // The first data line is valid and would go in before the second fails on its key, so this
    // covers undoing work already begun, unlike the missing file above.
    EXPECT_FALSE(imp->ImportarGerenteAdminContrato(nullptr));
    // The heading counts as a line: "H" is 1, NOVA is 2 and the repeated key is 3.
    EXPECT_TRUE(imp->Erro().startsWith("Arquivo GERENTEADMINCONTRATOS.TXT, linha 3: ")) << imp->Erro().toStdString();
    // The log entry puts the method name and a number before the same message that the dialog
    // shows.
    EXPECT_TRUE(inst.log().contains("uDmMov - ImportarGerenteAdminContrato - 001 Arquivo GERENTEADMINCONTRATOS.TXT, "
                                    "linha 3: "));
    EXPECT_EQ(tabelas(), antes);

    // A package with one list missing loads none and records nothing.
    escreve("KUVEVAL.txt", {"2077485 355030 201409"});
    // Two of the three files of this package are now present; COORDCAP.txt is the one left out.
    escreve("KUVE_PUV.txt", {"2077485"});
    EXPECT_FALSE(imp->ImportarKUVEValidos(nullptr));
    EXPECT_EQ(tabelas(), antes);
}

// A transfer that arrived empty (no byte, blank lines, a byte-order mark
// alone) is refused before any table changes; a heading line alone still
// empties its list.
TEST_F(Importacao, ArquivoVazioNaoEsvaziaALista)
{
    // One row for each import the cases run: nmorv101 for code 5003300 and lmorv049 for 5002900.
    // Without them an emptied table would look the same as an untouched one.
    executa({"insert into nmorv101 (nu_cnpj_adm, no_empresarial) values ('11222333000181', 'ANTIGA')",
             "insert into lmorv049 (kuve, portaria, cmpt_inicial, cmpt_final) values ('2077485', 'P', '201401',"
             " '201412')"});
    const auto antes = tabelas();
    const struct {
        const char* nome;
        int codigo;
        // The spelling matters here: the expected message repeats the name as it stands on the
        // disk, so the second case must give GerenteAdminContratos.txt and not the capitals.
        QString arquivo;
        // Written as they are, without going through escreve, so that no line end or encoding is
        // added to an input meant to be empty.
        QByteArray bytes;
        QString rotulo;
    } casos[] = {
        {"sem nenhum byte", 5003300, "GERENTEADMINCONTRATOS.TXT", "", "uDmMov - ImportarGerenteAdminContrato - "},
        {"linhas em branco", 5003300, "GerenteAdminContratos.txt", "\r\n   \r\n\t\r\n",
         "uDmMov - ImportarGerenteAdminContrato - "},
        {"marca de ordem de bytes", 5003300, "GERENTEADMINCONTRATOS.TXT", "\xEF\xBB\xBF\r\n",
         "uDmMov - ImportarGerenteAdminContrato - "},
        {"lista sem cabeçalho", 5002900, "ENSKUVE.TXT", "\r\n\r\n", "uDmMov - ImportarCertificadoHospEnsino - "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Starts each case with an empty folder. Otherwise GERENTEADMINCONTRATOS.TXT from the
        // first case could still lie beside GerenteAdminContratos.txt in the second, and the name
        // in the message would be uncertain.
        QDir(pasta).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(pasta));
        QFile f(pasta + c.arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        // Closing flushes the bytes to the disk before the import opens the file.
        f.close();
        EXPECT_FALSE(imp->Executa(c.codigo, nullptr, nullptr));
        const QString erro = "Arquivo " + c.arquivo + " vazio (nenhuma linha preenchida): nada foi alterado.";
        EXPECT_EQ(imp->Erro(), erro);
        EXPECT_TRUE(inst.log().contains(c.rotulo + erro)) << inst.log().toStdString();
        EXPECT_EQ(tabelas(), antes);
    }

    // The heading alone: the list is emptied as asked.
    escreve("GERENTEADMINCONTRATOS.TXT", {"CNPJ"});
    ASSERT_TRUE(imp->ImportarGerenteAdminContrato(nullptr)) << imp->Erro().toStdString();
    // The row ANTIGA, which outlived the four refused files, is now gone: one filled line is
    // enough for the file to count as a real list.
    EXPECT_EQ(linhasDe("NMORV101", {"NU_CNPJ_ADM"}), QStringList());
}

// Runs the whole package of professionals from ten files, some with a heading alone, and then
// checks what each part leaves behind: the lists, the cards on the register, the statuses and the
// files themselves.
TEST_F(Importacao, PacoteDeProfissionais)
{
    // The state matches the SP in the name jux_prof_SP.txt. The statuses are moved to '2' so that
    // the import's return to '1' can be seen.
    executa({"update morvgest set sigla_est = 'SP'", "update lmorv004 set statusmov = '2'",
             "update lmorv037 set statusmov = '2'"});
    TGestor gestor;
    ASSERT_TRUE(consultas->LeGestor(gestor));
    // The card file carries the professional's id encrypted, so the import has to decrypt it
    // before it can find the register row.
    const QString cifradoA = Encripta(fixtures::kProfA);
    // The fields follow each other without a gap: CPF 1 to 11, KUVE 12 to 18, name 19 to 78, then
    // 79, 85, 91 and 93, with the date at 99. The same line serves two of the files.
    const QString vinculo = linha({{1, "52998224725"},
                                   {12, "2077485"},
                                   {19, "CLINICA"},
                                   {79, "010101"},
                                   {85, "225125"},
                                   {91, "04"},
                                   {93, "355030"},
                                   {99, "01/02/2000"}});
    // 31 February does not fail this import, as it does for the DOLK bases: the row is kept and
    // its date becomes null.
    const QString sem_data = linha({{1, "11144477735"}, {12, "2077485"}, {99, "31/02/2000"}});
    escreve("prof168horas.txt", {"CPF", "52998224725"});
    // The second line holds text that is no encrypted id. It must be passed over without an error,
    // and its card 898000000000002 appears in no expected row.
    escreve("jux_prof_SP.txt",
            {"H", linha({{1, "898000000000001"}, {17, cifradoA}, {62, "05/05/2015"}}),
             linha({{1, "898000000000002"}, {17, "@@não-cifrado@@"}, {62, "05/05/2015"}})});
    escreve("ProfMaisDoisVinc.txt", {"H", vinculo, sem_data});
    escreve("PROFCOMDOISVINC.TXT", {"H"});
    escreve("PROFAUT5ESTABBRASIL.TXT", {"H", vinculo});
    escreve("PROFWIB3ESTABBRASIL.TXT", {"H"});
    // Eleven digits of CPF followed directly by the six of the municipality.
    escreve("LUMEDABRASIL.txt", {"H", "52998224725355030"});
    escreve("BOLVERAPROFBRASIL.txt", {"H"});
    // Cut by position into 2077485, 355030, 0001, 1 and 0000000202, that is 7, 6, 4, 1 and 10
    // characters. The area, the criterion and the team are checked below.
    escreve("BOLVERAKUVEBRASILNOVO.txt", {"H", "2077485355030000110000000202"});
    // The name exercises the clean-up of doctors' names: accents go to plain letters, while the
    // apostrophe, the digit and the ordinal sign disappear, leaving JOAO DAVILA. The register
    // number keeps its leading zeros.
    escreve("REGCRMBRASIL.txt", {"H", linha({{1, "00123456"}, {9, "SP"}, {31, "JOÃO D'ÁVILA 2º"}})});

    ASSERT_TRUE(imp->ImportaArquivosProfissionais(nullptr)) << imp->Erro().toStdString();
    EXPECT_EQ(linhasDe("NMORV068", {"CPF_PROF"}), QStringList{"52998224725"});
    // Both lines of ProfMaisDoisVinc.txt are here; 01/02/2000 is read day first and gives
    // 2000-02-01.
    EXPECT_EQ(linhasDe("NMORV071", {"CPF_PROF", "CO_KUVE", "DT_ENTRADA"}),
              (QStringList{"11144477735|2077485|<null>", "52998224725|2077485|2000-02-01"}));
    EXPECT_EQ(linhasDe("NMORV078", {"CPF_PROF"}), QStringList());
    EXPECT_EQ(linhasDe("NMORV075", {"CO_ESFERA_ADMINISTRATIVA", "CO_MUNICIPIO_GESTOR"}), QStringList{"04|355030"});
    EXPECT_EQ(linhasDe("NMORV089", {"NU_CPF", "CO_MUNICIPIO"}), QStringList{"52998224725|355030"});
    EXPECT_EQ(linhasDe("NMORV097", {"CO_KUVE", "CO_AREA", "CO_CRITERIO_LOTACAO", "CO_EQUIPE"}),
              QStringList{"2077485|0001|1|0000000202"});
    EXPECT_EQ(linhasDe("NMORV076", {"NU_CRM", "SG_UF_CRM", "NO_MEDICO"}), QStringList{"00123456|SP|JOAO DAVILA"});
    // The card of the professional in the file; every other card cleared.
    EXPECT_EQ(
        linhasDe("LMORV018", {"PROF_ID", "COD_JUX", "DT_JUX"}),
        (QStringList{QString(fixtures::kProfB) + "|<null>|<null>",
                     QString(fixtures::kProfA) + "|898000000000001|2015-05-05", "0000052998224799|<null>|<null>"}));
    // Teams and establishments with teams due for checking again.
    EXPECT_EQ(valor("select count(*) from lmorv037 where statusmov <> '1'"), "0");
    EXPECT_EQ(valor("select statusmov from lmorv004 where unidade_id = ?", {fixtures::kUnidadeId}), "1");
    // This establishment has no team and stays at '2', which shows that the reset picks its rows
    // and does not sweep the table.
    EXPECT_EQ(valor("select statusmov from lmorv004 where unidade_id = ?", {fixtures::kUnidadeIdVazia}), "2");
    // The provision-programme files are consumed.
    EXPECT_FALSE(QFileInfo::exists(pasta + "LUMEDABRASIL.txt"));
    // The doctors' register file stays, so the removal is not a clearing of the whole folder.
    EXPECT_TRUE(QFileInfo::exists(pasta + "REGCRMBRASIL.txt"));
    // Index 0 would be the date; here just the second value of the package is checked.
    EXPECT_EQ(pacote("01").at(1), "201408");
}

// Follows the same pattern as the professionals' package: statuses moved away first, files
// written, then lists, statuses and package checked.
TEST_F(Importacao, PacoteDeEquipes)
{
    executa({"update lmorv004 set statusmov = '2'", "update lmorv037 set statusmov = '2'"});
    // The team number fills the eight places from 142 to 149 with two leading blanks, and these
    // are dropped on loading: 000202 is expected. The cooperative names above keep theirs, so the
    // trimming differs between imports.
    escreve("EQUIPESVALIDASBRASIL.TXT",
            {"H", linha({{1, "355030"}, {7, "2077485"}, {14, "06"}, {78, "0002"}, {142, "  000202"}, {150, "EQ"}})});
    // Two ways for a field to be unusable without losing its row: 99/99/9999 is no date and
    // becomes null, and a CPF that cannot be decrypted leaves the column blank.
    escreve("PROFISSIONAISEQUIPESBRASIL.TXT",
            {"H",
             linha({{1, "355030"}, {7, "2077485"}, {74, "225125"}, {80, "99/99/9999"}, {98, Encripta("52998224725")}}),
             linha({{1, "355030"}, {7, "2077485"}, {98, "indecifravel"}})});
    // Six digits for the seat, six for the consortium member, and the rest is the ordinance.
    escreve("MUNCONSORCIO.TXT", {"H", "355030350950PORTARIA"});
    ASSERT_TRUE(imp->ImportaArquivosEquipes(nullptr)) << imp->Erro().toStdString();
    EXPECT_EQ(linhasDe("LMORV060", {"KUVE", "COD_AREA", "SEQ_EQUIPE", "NOME_FANTA"}),
              QStringList{"2077485|0002|000202|EQ"});
    EXPECT_EQ(linhasDe("LMORV048", {"CPF_PROF", "DT_DESLIGAMENTO"}),
              (QStringList{"52998224725|<null>", "|<null>"}));  // a single blank, trimmed by the reader
    EXPECT_EQ(linhasDe("LMORV063", {"COD_MUN_SEDE", "COD_MUN_CONSORCIO", "NU_PORTARIA"}),
              QStringList{"355030|350950|PORTARIA"});
    EXPECT_EQ(valor("select count(*) from lmorv037 where statusmov <> '1'"), "0");
    EXPECT_EQ(valor("select statusmov from lmorv004 where unidade_id = ?", {fixtures::kUnidadeId}), "1");
    EXPECT_EQ(pacote("02").at(1), "201408");
}

namespace {

// Builds one line of the municipality list: code at 1, name at 7, state at 47, pact type at 54 and
// a fixed 201001 at 55. The name has 40 places before the state begins.
QString municipio(const QString& cod, const QString& nome, const QString& uf, const QString& pacto)
{
    return linha({{1, cod}, {7, nome}, {47, uf}, {54, pacto}, {55, "201001"}});
}

}  // namespace

// Other tables refer to the municipalities by foreign key, so replacing the list means taking the
// keys off and putting them back. The test counts the keys after a refused list, after an accepted
// one and after a repair.
TEST_F(Importacao, MunicipiosSubstituemAListaERecriamAsChaves)
{
    const QString contaChaves =
        "select count(*) from rdb$relation_constraints where rdb$constraint_type = 'FOREIGN KEY'";
    const int chaves = linhas(contaChaves).value(0).toInt();
    // With no keys at the start, the equal counts below would prove nothing.
    ASSERT_GT(chaves, 0);
    // The level 7 is a marker: it differs from the 0 expected after the accepted list, so that
    // check cannot pass on an unchanged value. The municipality 350950 is the one given pact type
    // S further down.
    executa({"update morvgest set indgestor = '7', cod_mun = '350950'"});

    // A new list without a municipality the register uses is refused whole.
    escreve("MUNICIPIO.TXT", {municipio("350950", "CAMPINAS", "SP", "S")});
    escreve("modifmunicipio.txt", {linha({{1, "350950"}, {7, "01/01/2014"}, {17, "201401"}, {29, "INC0"}})});
    const auto antes = tabelas();
    EXPECT_FALSE(imp->ImportarMunicipiosBrasil(nullptr));
    // The list holds 350950 alone, and the message must name the code the register would lose.
    EXPECT_TRUE(imp->Erro().contains("355030")) << imp->Erro().toStdString();
    EXPECT_EQ(tabelas(), antes);
    // The keys are counted apart from the rows, since a refusal must leave them in place too.
    EXPECT_EQ(linhas(contaChaves).value(0).toInt(), chaves);

    // A full list: the rows replaced, the keys back, the manager's level
    // reset by the pact type of its municipality.
    QStringList lista;
    // The codes come from the current table, so none that the register uses can be missing. The
    // new names differ from the old ones, which lets the check below tell replaced rows from kept
    // ones, and 350950 alone gets S.
    for (const QString& cod : linhas("select distinct cod_mun from nmorv005"))
        lista << municipio(cod, "MUNICIPIO " + cod, "SP", cod == "350950" ? "S" : "N");
    escreve("MUNICIPIO.TXT", lista);
    escreve("modifmunicipio.txt", {linha({{1, "355030"}, {7, "01/01/2014"}, {17, "201401"}, {29, "INC1"}})});
    ASSERT_TRUE(imp->ImportarMunicipiosBrasil(nullptr)) << imp->Erro().toStdString();
    EXPECT_EQ(valor("select nome_mun from nmorv005 where cod_mun = '355030'"), "MUNICIPIO 355030");
    // INC1 belongs to the accepted run; INC0 from the refused one must not appear.
    EXPECT_EQ(linhasDe("NMORV081", {"CO_MUNICIPIO", "DT_PORTARIA", "CO_INCENTIVO"}),
              QStringList{"355030|2014-01-01|INC1"});
    EXPECT_EQ(linhas(contaChaves).value(0).toInt(), chaves);
    EXPECT_EQ(valor("select indgestor from morvgest"), "0");
    EXPECT_EQ(pacote("05").at(1), "201408");

    // Keys left out by a drop that stopped halfway are added again, the
    // others left as they are.
    executa({"alter table lmorv004 drop constraint FKLMORV004_1", "alter table lmorv002 drop constraint FKLMORV002_2"});
    // Confirms that both keys really went, or the repair below would have nothing to do and pass
    // anyway.
    ASSERT_EQ(linhas(contaChaves).value(0).toInt(), chaves - 2);
    EXPECT_TRUE(imp->RecriaChavesFaltantes());
    EXPECT_EQ(linhas(contaChaves).value(0).toInt(), chaves);
}

// The information file decides the mode: a first line with "2" at position 30 asks for a full
// reload from cep.txt, and a shorter one for an update from CEPALTERADO.txt. The steps build on
// each other, each starting from the rows the last one left.
TEST_F(Importacao, TabelaDeCepRecarregadaOuAtualizada)
{
    // The postal codes live in a database of their own, so they are queried by its path.
    const QString cep = inst.bancos().cep;
    // Reads the table afresh on each call. In SQL a null joined with '||' makes the whole text
    // null, so a row shown as "13010000|SP|" has an empty municipality and not a null one.
    const auto cepLinhas = [&]() {
        QStringList l =
            dmtest::Instalacao::consulta(cep, "select cod_cep || '|' || uf || '|' || cod_mun from lmorv001");
        // The query gives no order, so the rows are sorted before they are compared.
        l.sort();
        return l;
    };
    // Full reload: TAB-separated, further columns ignored, a missing one empty.
    escreve("info.txt", {QString(29, ' ') + "2"});
    // The first line has a fourth column to be ignored, the second lacks its third.
    escreve("cep.txt", {"01001000\tSP\t355030\textra", "13010000\tSP"});
    ASSERT_TRUE(imp->AtualizaTabelaCEP(nullptr)) << imp->Erro().toStdString();
    EXPECT_EQ(cepLinhas(), (QStringList{"01001000|SP|355030", "13010000|SP|"}));

    // Update (a first line shorter than 30 characters): delete, and insert
    // again only for operation "I".
    escreve("INFO.TXT", {"curta"});
    // The operation stands at position 20. The first line has a blank there, so 01001000 is
    // deleted and not inserted again; the other two carry "I".
    escreve("CEPALTERADO.txt", {"01001000 SP 355030  ", "13010000 SP 350950 I", "20000000 RJ 330455 I"});
    ASSERT_TRUE(imp->AtualizaTabelaCEP(nullptr)) << imp->Erro().toStdString();
    // The earlier 13010000 with no municipality survives beside the new one, so the deletion does
    // not go by postal code alone.
    EXPECT_EQ(cepLinhas(), (QStringList{"13010000|SP|", "13010000|SP|350950", "20000000|RJ|330455"}));

    // Without the information file nothing changes.
    QFile::remove(pasta + "INFO.TXT");
    // Both spellings were written above, and either one left behind could still be found as the
    // information file.
    QFile::remove(pasta + "info.txt");
    EXPECT_FALSE(imp->AtualizaTabelaCEP(nullptr));
    EXPECT_EQ(cepLinhas().size(), 3);

    // A postal-code or information file that arrived empty changes nothing
    // (a full reload would have emptied the table).
    const QStringList antes = cepLinhas();
    const struct {
        const char* nome;
        QString info;
        QString cep;
        QString erro;
    } vazios[] = {
        {"recarga vazia", QString(29, ' ') + "2", "", "002 - Arquivo cep.txt vazio"},
        {"recarga em branco", QString(29, ' ') + "2", "\r\n  \r\n", "002 - Arquivo cep.txt vazio"},
        {"informação vazia", "", "01001000\tSP\t355030", "001 - Arquivo INFO.TXT vazio"},
    };
    for (const auto& c : vazios) {
        SCOPED_TRACE(c.nome);
        // Writes the texts raw, as blank lines and missing line ends are the point here. Each file
        // closes when its QFile leaves the loop body, before the import runs.
        for (const auto& [nome, texto] : {std::pair{QString("INFO.TXT"), c.info}, std::pair{QString("cep.txt"), c.cep}}) {
            QFile f(pasta + nome);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(texto.toLatin1());
        }
        EXPECT_FALSE(imp->AtualizaTabelaCEP(nullptr));
        const QString erro = c.erro + " (nenhuma linha preenchida): nada foi alterado.";
        // The log carries a step number that the dialog's text lacks; mid(6) cuts off its six
        // characters, as in "002 - ".
        EXPECT_EQ(imp->Erro(), erro.mid(6));
        EXPECT_TRUE(inst.log().contains("uDmMov - AtualizaTabelaCEP - " + erro)) << inst.log().toStdString();
        EXPECT_EQ(cepLinhas(), antes);
    }

    // An update with no line (a month without changes) succeeds and
    // changes nothing.
    escreve("INFO.TXT", {"curta"});
    // Unlike a full reload, an update lists changes, so a file without a filled line is a valid
    // answer and not a failed transfer.
    for (const QByteArray& vazio : {QByteArray(), QByteArray("\r\n  \r\n")}) {
        QFile f(pasta + "CEPALTERADO.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(vazio);
        f.close();
        EXPECT_TRUE(imp->AtualizaTabelaCEP(nullptr)) << imp->Erro().toStdString();
        // The refused runs above left a message in the same importer; a successful run must clear
        // it.
        EXPECT_EQ(imp->Erro(), QString());
        EXPECT_EQ(cepLinhas(), antes);
    }
}
