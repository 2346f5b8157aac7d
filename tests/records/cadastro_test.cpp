// The registration checks and description lookups of the register forms,
// answered from the fixture and a few rows of their own.
#include "registros_fixture.h"

#include "foundation/system_functions.h"
#include "schema/build/database_builder.h"

using registros::Registros;

namespace {

// Checks the yes/no rules, the key and document lookups, the postal code search and the
// description lookups of consultas against known rows. Before each test, SetUp adds rows built by
// this helper to the main database of the fixture's installation, and the tests rely on both sets.
// Most tests collect answers in a table while it is being initialised and compare them in a loop
// afterwards. Output arguments and lists are filled with a marker first, so that a lookup which
// leaves old content behind is noticed.
schema::RowSet linhas(const char* tabela, QStringList colunas, QList<QStringList> valores)
{
    return {schema::DatabaseId::Main, tabela, std::move(colunas), std::move(valores)};
}

class Cadastro : public Registros {
protected:
    // The rows are loaded again for each test, after the fixture's own setup, because the load
    // goes through inst. They cover tables whose answers the tests below expect literally, so
    // changing a value here means changing the matching case there.
    void SetUp() override
    {
        Registros::SetUp();
        db::Database banco;
        banco.attach(inst.bancos().params(schema::DatabaseId::Main));
        // Some texts carry spaces on purpose: "AGÊNCIA PAULISTA " and "  Terceiro Ltda " are
        // expected back trimmed. "08;09" is a list of schooling codes in one column, and NMORV048
        // has one row with "S" and one with "N" so that both branches of the issuing body check
        // are reached.
        schema::loadRows(
            banco, schema::DatabaseId::Main,
            {linhas("NMORV045", {"COD_CBO", "CODESCOLAR_MV"}, {{"225125", "08;09"}}),
             linhas("NMORV048", {"COD_CRM", "CBO", "CRITICA_CB"}, {{"65", "225125", "S"}, {"66", "223505", "N"}}),
             linhas("LMORV024", {"COD_BANCO", "NUM_AGEN", "NOME_AGENC", "UF_AGENC"},
                    {{"001", "1234", "AGÊNCIA PAULISTA ", "35"}}),
             linhas("NMORV075", {"CPF_PROF", "CO_KUVE"}, {{fixtures::kCpfB, fixtures::kKuve}}),
             linhas("LMORV061", {"COD_MUN", "KUVE", "RAZAO_SOCIAL"}, {{"355030", fixtures::kKuve, "  Terceiro Ltda "}}),
             linhas("LMORVQOR1", {"CNPJ_PREST", "NOME_PREST"}, {{"1234567", "PRESTADOR DO AMBULATÓRIO"}}),
             linhas("NMORV011", {"COD_TURNAT", "DESCRICAO"}, {{"03", "MANHÃ E TARDE"}}),
             linhas("NMORV049", {"CD_MOTIVO_DESAB", "DS_MOTIVO_DESAB"}, {{"01", "DESATIVAÇÃO TEMPORÁRIA"}}),
             linhas("NMORV044", {"CD_PREST", "COD_ESFADM", "RETEN_TRIB", "DS_PREST"}, {{"50", "04", "11", "PRIVADO"}})});
    }
};

}  // namespace

TEST_F(Cadastro, Checks)
{
    const QString u = fixtures::kUnidadeId;
    const QString a = fixtures::kProfA;
    const QString b = fixtures::kProfB;
    // Shared by the two BuscaDesligamentoProfEquipe cases below; the marker shows whether the
    // output is written at all.
    QString desligamento = "x";
    struct Caso {
        const char* nome;
        bool resposta;
        bool esperado;
    };
    // The calls run in the order listed. Schooling: 225125 has the list "08;09", so "09" passes
    // while "05" and an empty code fail, but 411010 has no list and accepts "05". Issuing body: no
    // row for the occupation means accepted, as with 251510; a row with "S" needs the same body,
    // 65 for 225125; a row without "S" refuses even its own body, as 223505 with 66 shows. The
    // bank code is matched despite the spaces in " 001 ".
    const Caso casos[] = {
        {"ExisteUF SP", consultas->ExisteUF("SP"), true},
        {"ExisteUF XX", consultas->ExisteUF("XX"), false},
        {"escolaridade permitida", consultas->EscolaridadeCompativelCbo("225125", "09"), true},
        {"escolaridade fora da lista", consultas->EscolaridadeCompativelCbo("225125", "05"), false},
        {"escolaridade vazia", consultas->EscolaridadeCompativelCbo("225125", ""), false},
        {"ocupação sem lista", consultas->EscolaridadeCompativelCbo("411010", "05"), true},
        {"órgão que critica e confere", consultas->OrgaoEmissorCompativelCbo("225125", "65"), true},
        {"órgão que critica e difere", consultas->OrgaoEmissorCompativelCbo("225125", "10"), false},
        {"órgão vazio", consultas->OrgaoEmissorCompativelCbo("225125", ""), false},
        {"ocupação sem crítica S", consultas->OrgaoEmissorCompativelCbo("223505", "66"), false},
        {"ocupação sem linha", consultas->OrgaoEmissorCompativelCbo("251510", "10"), true},
        {"agência do banco", consultas->ExisteAgenciaDoBanco(" 001 "), true},
        {"banco sem agência", consultas->ExisteAgenciaDoBanco("104"), false},
        {"desligamento na equipe", consultas->BuscaDesligamentoProfEquipe(a, "", "", "", u, desligamento), true},
        {"membro de outro estabelecimento",
         consultas->BuscaDesligamentoProfEquipe(a, "225125", "", "", fixtures::kUnidadeIdVazia, desligamento), false},
        {"responsável de residência", consultas->ProfEmResidOuAcolhimento(a, "225125", "", "S", u), true},
        {"equipe de residência", consultas->ProfEmResidOuAcolhimento(b, "223505", "010201", "", ""), true},
        {"referência de unidade de acolhimento", consultas->ProfEmResidOuAcolhimento(b, "411010", "010201", "S", u),
         true},
        {"referência de regime residencial", consultas->ProfEmResidOuAcolhimento(a, "251510", "020100", "N", u), true},
        {"fora das estruturas", consultas->ProfEmResidOuAcolhimento(b, "251510", "", "", ""), false},
        {"habilitação de tipo 1", consultas->ExisteHabilitacaoTipo1(), true},
        {"ocupação da saúde", consultas->CboEhDaSaude("225125"), true},
        {"ocupação de fora da saúde", consultas->CboEhDaSaude("411010"), false},
        {"ocupação desconhecida", consultas->CboEhDaSaude("000000"), false},
        {"01;02;03 na esfera 04", consultas->VinculacaoCompativelEsfera("01", "01", "04"), false},
        {"01;02;03 na esfera 01", consultas->VinculacaoCompativelEsfera("01", "01", "01"), true},
        {"04 na esfera 04", consultas->VinculacaoCompativelEsfera("02", "01", "04"), true},
        {"04 na esfera 01", consultas->VinculacaoCompativelEsfera("02", "01", "01"), false},
        {"todas as esferas", consultas->VinculacaoCompativelEsfera("01", "02", "04"), true},
        {"vinculação desconhecida", consultas->VinculacaoCompativelEsfera("09", "09", "04"), true},
        {"estabelecimento desativado", consultas->EstabDesabilitado("2099999"), true},
        {"estabelecimento ativo", consultas->EstabDesabilitado(" 2077485 "), false},
        {"CPF na lista 075", consultas->CpfNaLista075(fixtures::kCpfB), true},
        {"CPF fora da lista 075", consultas->CpfNaLista075(fixtures::kCpfA), false},
        {"lista 077 vazia", consultas->CpfNaLista077(fixtures::kCpfB), false},
        {"tipo de unidade 70", consultas->ExisteTipoUnidade70(), false},
    };
    // EXPECT_EQ does not stop the test, so one run reports all failing cases, told apart by their
    // names.
    for (const Caso& c : casos)
        EXPECT_EQ(c.resposta, c.esperado) << c.nome;
    // This sees the state after the last of the two calls, the one that returned false: no match
    // leaves an empty string, not the marker.
    EXPECT_EQ(desligamento, "");

    // This workstation's consistency lock row.
    EXPECT_TRUE(consultas->MaquinaSemConsistenciaAberta());
    // The row is keyed by the serial number of volume C on the machine running the test, so it
    // must be computed here and cannot be a constant. It is inserted only after the first check,
    // which needs the table without a row for this machine.
    dmtest::Instalacao::executa(inst.bancos().main, {"insert into logconsist (versao, data) values (?, '01/08/2014')"},
                                {{NumeroSerieVolume("C")}});
    EXPECT_FALSE(consultas->MaquinaSemConsistenciaAberta());
}

TEST_F(Cadastro, LookupsByDocumentAndKey)
{
    // The old entry must vanish from the result: the lookup replaces the list and does not append
    // to it.
    QStringList nomes = {"antigo"};
    consultas->BuscaEstabDuplicado(3, "11222333000262", "", nomes);
    EXPECT_EQ(nomes, QStringList{"Clínica \"São José\" D'Ávila"});
    // Same document as before, but now with the establishment's own id, which leaves that
    // establishment out. A record being edited is therefore not reported as a duplicate of itself.
    consultas->BuscaEstabDuplicado(3, "11222333000262", fixtures::kUnidadeId, nomes);
    EXPECT_EQ(nomes, QStringList());
    nomes = {"antigo"};
    consultas->BuscaEstabDuplicado(7, "qualquer", "", nomes);  // no such kind: only cleared
    EXPECT_EQ(nomes, QStringList());
    consultas->BuscaEstabDuplicado(5, "x' or '1'='1", "", nomes);  // a value, never SQL text
    EXPECT_EQ(nomes, QStringList());

    QString nome, chave;
    EXPECT_TRUE(consultas->BuscaProfPorCpf(fixtures::kCpfA, nome, chave));
    EXPECT_EQ(nome, "Maria D'Ávila Conceição");
    EXPECT_EQ(chave, fixtures::kProfA);
    // The last argument receives something different here: the search by CPF wrote the
    // professional's id into it, the search by identity document writes the CPF.
    EXPECT_TRUE(consultas->BuscaProfPorIdentidade("10", "123456789", nome, chave));
    EXPECT_EQ(chave, fixtures::kCpfA);
    // The variables still hold the previous hit, so the empty name below proves that a miss clears
    // it.
    EXPECT_FALSE(consultas->BuscaProfPorIdentidade("10", "000", nome, chave));
    EXPECT_EQ(nome, "");

    struct Caso {
        const char* nome;
        QString resposta;
        QString esperado;
    };
    // BuscaNomePrestador accepts several kinds of code: the establishment code and the CNPJ both
    // give the clinic, and "1234567" is answered from the LMORVQOR1 row added in SetUp. When
    // nothing matches it returns the text "Não encontrado", not an empty string, so callers can't
    // test for emptiness.
    const Caso casos[] = {
        {"id pelo código", consultas->BuscaUnidadeIdPorCodigo(fixtures::kKuve), fixtures::kUnidadeId},
        {"código pelo id", consultas->BuscaCodigoEstab(fixtures::kUnidadeId), fixtures::kKuve},
        {"data da última gravação", consultas->BuscaDataAtuEstab(fixtures::kUnidadeId), "05/08/2014"},
        {"esfera", consultas->BuscaEsferaAdmEstab(fixtures::kKuve), "04-PRIVADA"},
        {"terceiro", consultas->BuscaRazaoSocialTerceiro(fixtures::kKuve), "Terceiro Ltda"},
        {"prestador pelo código", consultas->BuscaNomePrestador(fixtures::kKuve), "Clínica \"São José\" D'Ávila"},
        {"prestador pelo CNPJ", consultas->BuscaNomePrestador("11222333000262"), "Clínica \"São José\" D'Ávila"},
        {"prestador do ambulatório", consultas->BuscaNomePrestador("1234567"), "PRESTADOR DO AMBULATÓRIO"},
        {"prestador desconhecido", consultas->BuscaNomePrestador("7777777"), "Não encontrado"},
        {"justificativa", consultas->BuscaJustificativaVinculo(fixtures::kUnidadeId, fixtures::kProfA, "3"),
         "Justificativa com 'aspas' e acentuação"},
        {"justificativa de outro artigo", consultas->BuscaJustificativaVinculo(fixtures::kUnidadeId, fixtures::kProfA, "5"),
         ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.resposta, c.esperado) << c.nome;
}

TEST_F(Cadastro, MunicipalitiesAndPostalCodes)
{
    EXPECT_EQ(consultas->BuscaNomeMunicipio("355030"), "SÃO PAULO");
    EXPECT_EQ(consultas->BuscaNomeMunicipio("350000"), "");  // a state's own row
    EXPECT_EQ(consultas->BuscaUFMunicipio("350950"), "SP");
    QString nome, uf;
    consultas->BuscaNomeUFMunicipio("350950", nome, uf);
    EXPECT_EQ(nome + "/" + uf, "CAMPINAS/SP");

    TMunicipio m;
    m.nome_mun = "antigo";
    // A miss still empties cod_mun, which makes it the field to test after a failed read.
    EXPECT_FALSE(consultas->LeMunicipio("350000", false, m));
    EXPECT_EQ(m.cod_mun, "");
    EXPECT_EQ(m.nome_mun, "antigo");  // the others are written only when a row exists
    EXPECT_TRUE(consultas->LeMunicipio("350950", false, m));
    EXPECT_EQ(m.nome_mun, "CAMPINAS");
    EXPECT_EQ(m.tp_pleno_origem, "S");

    // Unlike the other tables, this one stores the arguments and the loop makes the call. The flag
    // nome selects the municipality's name instead of its code as the answer.
    struct Caso {
        QString cep, esperado, verificacao;
        bool nome;
        QString resposta;
    };
    // The postal code works with or without the hyphen. A filled esperado must equal the
    // municipality found: 01310100 gives 355030, so expecting 350950 yields an empty answer. With
    // "C" only the state capital passes: 13010-000 lies in 350950 while the capital of SP is
    // 355030, hence empty. "P" accepts that same code, and "N" returns nothing for it.
    const Caso casos[] = {
        {"01310-100", "", "", false, "355030"},
        {"01310100", "", "", true, "SÃO PAULO"},
        {"01310100", "355030", "", false, "355030"},
        {"01310100", "350950", "", false, ""},  // not the expected municipality
        {"01310100", "", "C", false, "355030"},  // the capital of SP
        {"13010-000", "", "C", false, ""},
        {"13010000", "", "P", false, "350950"},
        {"13010000", "", "P", true, "CAMPINAS"},
        {"13010000", "", "N", false, ""},
        {"99999999", "", "", false, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(consultas->BuscaMunicipioPorCep(c.cep, c.esperado, c.verificacao, c.nome), c.resposta)
            << c.cep.toStdString() << " " << c.verificacao.toStdString();

    // All 27 federative units with their capitals' codes, then the inputs that give an empty code:
    // the match is case-sensitive, so "sp" fails where "SP" gives 355030, and unknown or empty
    // abbreviations fail too.
    const std::pair<const char*, const char*> capitais[] = {
        {"AC", "120040"}, {"AL", "270430"}, {"AM", "130260"}, {"AP", "160030"}, {"BA", "292740"}, {"CE", "230440"},
        {"DF", "530010"}, {"ES", "320530"}, {"GO", "520870"}, {"MA", "211130"}, {"MG", "310620"}, {"MS", "500270"},
        {"MT", "510340"}, {"PA", "150140"}, {"PB", "250750"}, {"PE", "261160"}, {"PI", "221100"}, {"PR", "410690"},
        {"RJ", "330455"}, {"RN", "240810"}, {"RO", "110020"}, {"RR", "140010"}, {"RS", "431490"}, {"SC", "420540"},
        {"SE", "280030"}, {"SP", "355030"}, {"TO", "172100"}, {"sp", ""}, {"XX", ""}, {"", ""},
    };
    for (const auto& [sigla, capital] : capitais)
        EXPECT_EQ(TdmConsultas::CodigoCapitalUF(sigla), capital) << sigla;
}

TEST_F(Cadastro, DomainAndBondDescriptions)
{
    struct Caso {
        const char* nome;
        QString resposta;
        QString esperado;
    };
    // Misses differ between lookups: BuscaDescVinculacao answers "Não Identificado" for 990000,
    // BuscaDescTipoVinculo an empty string. The same code 010101 gives "VÍNCULO EMPREGATÍCIO" as a
    // bond and "SERVIDOR PRÓPRIO" as a subtype, so the two lookups are not interchangeable. For
    // the person in charge, type 22 has none, but an empty type gets "Gerente / Administrador", as
    // type 36 does.
    const Caso casos[] = {
        {"tipo de unidade", consultas->BuscaDescTipoUnidade("22"), "CONSULTÓRIO ISOLADO"},
        {"motivo de desativação", consultas->BuscaDescMotivoDesab("01"), "DESATIVAÇÃO TEMPORÁRIA"},
        {"UF", consultas->BuscaDescUF("SP"), "SÃO PAULO"},
        {"turno", consultas->BuscaDescTurno("03"), "MANHÃ E TARDE"},
        {"motivo de desligamento", consultas->BuscaDescMotivoDeslig("11"), "DEMISSÃO A PEDIDO"},
        {"tipo de prestador", consultas->BuscaTipoPrestador("04", "11"), "PRIVADO"},
        {"agência", consultas->BuscaNomeAgencia("001", "1234"), "AGÊNCIA PAULISTA"},
        {"código sem descrição", consultas->BuscaDescTipoUnidade("99"), ""},
        {"vinculação", consultas->BuscaDescVinculacao("010101"), "VÍNCULO EMPREGATÍCIO"},
        {"vinculação desconhecida", consultas->BuscaDescVinculacao("990000"), "Não Identificado"},
        {"tipo de vínculo", consultas->BuscaDescTipoVinculo("010201"), "CLT"},
        {"tipo de vínculo desconhecido", consultas->BuscaDescTipoVinculo("990000"), ""},
        {"subtipo", consultas->BuscaDescSubTipoVinculo("010101"), "SERVIDOR PRÓPRIO"},
        {"responsável do tipo 05", TdmConsultas::TipoResponsavelPorTipoUnidade("05"), "Diretor Clínico"},
        {"responsável do tipo 22", TdmConsultas::TipoResponsavelPorTipoUnidade("22"), ""},
        {"responsável do tipo 36", TdmConsultas::TipoResponsavelPorTipoUnidade("36"), "Gerente / Administrador"},
        {"responsável sem tipo", TdmConsultas::TipoResponsavelPorTipoUnidade(""), "Gerente / Administrador"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.resposta, c.esperado) << c.nome;

    TBanco banco;
    EXPECT_TRUE(consultas->LeBanco("001", banco));
    EXPECT_EQ(banco.descricao, "BANCO DO BRASIL");
    EXPECT_EQ(banco.data_atu, "22/08/2014");
    TAgencia agencia;
    // The row stores the state as the number 35, and the record carries the abbreviation SP, so
    // the read translates it.
    EXPECT_TRUE(consultas->LeAgencia("001", "1234", agencia));
    EXPECT_EQ(agencia.nome_agenc, "AGÊNCIA PAULISTA");
    EXPECT_EQ(agencia.sigla_uf, "SP");
    // The record is reused from the successful read: a miss clears nome_agenc, whereas LeMunicipio
    // leaves nome_mun as it was.
    EXPECT_FALSE(consultas->LeAgencia("104", "1", agencia));
    EXPECT_EQ(agencia.nome_agenc, "");

    QStringList programas = {"antigo"};
    // Entries join the number and the description without a separator, and the comparison also
    // fixes their order.
    consultas->CarregaListaProgramas("", "1", programas);
    EXPECT_EQ(programas, (QStringList{"101ATENÇÃO BÁSICA", "105SEM DESCRIÇÃO LISTADA"}));
    // The list still holds the two entries of the first call; they must be replaced by the single
    // one found here.
    consultas->CarregaListaProgramas("03", "", programas);
    EXPECT_EQ(programas, QStringList{"203INTERNAÇÃO"});
}
