// Saving a whole establishment: round trip of the fixture, new ids, one
// transaction for everything, deletion with its journal.
#include "save_compare.h"
#include "save_environment.h"

#include <QDateTime>

using namespace gravacao;

namespace {

using Estab = gravacao::Ambiente;

// Everything a save of the fixture establishment changes in its record, as
// the writers specify it. Nothing else may change.
QList<Mudanca> mudancasDaGravacao(const TEstabelecimento& e)
{
    // Needed by the last entry of the list below, which gives this code to centrais_regulacao. The
    // check for an empty list matters, since last() may not be called on one.
    const QString ultimoSubtipo = e.subtipos.isEmpty() ? QString() : e.subtipos.last().cd_subtipo;
    return {
        // Free texts lose accents and quotes; the row is not approved.
        {"", {"r_social", "nome_fanta", "logradouro", "numero", "complement", "bairro", "reg_saude", "micro_reg",
              "dist_sanit", "dist_admin", "telefone", "fax", "e_mail", "no_url", "num_alvara"}, dobra},
        {"", {"statusmov"}, um},
        {"res_terapeuticas", {"nm_referencia", "ds_logradouro", "ds_complemento", "nu_logradouro", "ds_bairro",
                              "nu_telefone"}, dobra},
        {"unidades_acolhimento", {"no_acolhimento", "no_logradouro", "ds_complemento", "nu_logradouro", "no_bairro",
                                  "nu_telefone"}, dobra},
        {"contratos", {"nu_doc_portaria", "veiculo_publ"}, dobra},
        // The residence's name, which its staff list shows.
        {"prof_res_terap", {"nm_referencia"}, dobra},
        {"enderecos_compl", {"logradouro", "numero", "complemento", "bairro", "nu_telefone", "nu_fax", "e_mail"}, dobra},
        {"org_parceiras", {"logradouro", "numero", "complemento", "bairro", "telefone", "fax", "e_mail", "no_url"}, dobra},
        {"centrais_regulacao", {"logradouro", "numero", "complemento", "bairro", "telefone", "fax", "e_mail", "no_url"},
         dobra},
        // Status marks of the rewritten rows.
        {"atendimentos", {"statusmov"}, um}, {"gestoes", {"statusmov"}, um}, {"inst_fisicas", {"statusmov"}, um},
        {"srv_apoio", {"statusmov"}, um}, {"srv_especializados", {"statusmov"}, um}, {"comissoes", {"statusmov"}, um},
        {"equipamentos", {"statusmov"}, um}, {"rejeitos", {"statusmov"}, um}, {"leitos", {"statusmov"}, um},
        {"cooperativas", {"statusmov"}, um}, {"srv_ref_quimio", {"statusmov"}, um},
        {"srv_ref_hemo", {"statusmov"}, um}, {"srv_ref_dialise", {"statusmov"}, um},
        {"dialise", {"statusmov"}, um}, {"quimioterapia", {"statusmov"}, um}, {"hemoterapia", {"statusmov"}, um},
        // Every rewritten row is dated today (the haemotherapy block keeps no date).
        {"atendimentos", {"data_atu"}, hoje}, {"gestoes", {"data_atu"}, hoje}, {"inst_fisicas", {"data_atu"}, hoje},
        {"srv_especializados", {"data_atu"}, hoje}, {"leitos", {"data_atu"}, hoje},
        {"srv_ref_quimio", {"data_atu"}, hoje}, {"srv_ref_hemo", {"data_atu"}, hoje},
        {"srv_ref_dialise", {"data_atu"}, hoje}, {"dialise", {"data_atu"}, hoje},
        {"quimioterapia", {"data_atu"}, hoje}, {"res_terapeuticas", {"data_atu"}, hoje},
        {"prof_res_terap", {"data_atu"}, hoje}, {"unidades_acolhimento", {"data_atu"}, hoje},
        {"unid_regionais_acol", {"data_atu"}, hoje}, {"atencao_psicossocial", {"data_atu"}, hoje},
        {"atencao_psicossocial.unidades_regionais", {"data_atu"}, hoje}, {"regime_residencial", {"data_atu"}, hoje},
        {"regime_residencial.unidades_regionais", {"data_atu"}, hoje}, {"contratos", {"data_atu"}, hoje},
        {"contratos.servicos", {"data_atu"}, hoje}, {"contas_correntes", {"data_atu"}, hoje},
        {"infra_estrutura", {"data_atu"}, hoje}, {"representantes", {"data_atu"}, hoje},
        {"enderecos_compl", {"data_atu"}, hoje}, {"org_parceiras", {"data_atu"}, hoje},
        {"pontos_telessaude", {"data_atu"}, hoje}, {"aldeias", {"data_atu"}, hoje},
        {"regras_contratuais", {"data_atu"}, hoje}, {"incentivos_nao_redes", {"data_atu"}, hoje},
        {"incentivos_redes", {"data_atu"}, hoje}, {"gestao_metas", {"data_atu"}, hoje},
        {"habilitacoes", {"data_atu"}, hoje}, {"adesoes", {"data_atu"}, hoje}, {"subtipos", {"data_atu"}, hoje},
        {"centrais_regulacao", {"data_atu"}, hoje}, {"unidades_dolk", {"data_atu"}, hoje},
        {"avaliacoes", {"data_atu"}, hoje},
        // Counts are whole numbers: an empty one is stored as 0.
        {"inst_fisicas", {"qtde_inst", "num_leitos"}, inteiro},
        {"dialise", {"nsalahbag", "nsalahbag_", "nsala_dpi", "nsala_dpac", "nsalareag", "nsalareag_", "nsalarehcv",
                     "nmaqh_prop", "nmaqh_outr"}, inteiro},
        {"quimioterapia", {"nsalarsimu", "nsalarplan", "nslararmfo", "nslarconfm", "nslarmolde", "nslarbolcp",
                           "nslaqarmaz", "nslaqprepa", "nslaqcdura", "nslaqldura", "nslacpflul", "qeqrsimula",
                           "qeqracell6", "qeqr_6seme", "qeqr_6come", "qrortv1050", "qrorv50150", "qrov150500",
                           "qrunidcoba", "qeqrbrbaix", "qeqrbrmedi", "qeqrbralta", "qeqrmonita", "qeqrmoniti",
                           "qeqrsispln", "qeqrdoscli", "qeqrfonsel"}, inteiro},
        {"habilitacoes", {"qt_leitos"}, inteiro},
        {"incentivos_nao_redes", {"nu_leitos"}, inteiro},
        {"incentivos_redes", {"nu_leitos"}, inteiro},
        // A regulation central takes the subtype of the last subtype row.
        {"centrais_regulacao", {"cd_subtipo"}, valor(ultimoSubtipo)},
    };
}

}  // namespace

// The expected record is the loaded one with the listed changes applied, not one written by hand.
// A field that the save alters and mudancasDaGravacao does not list therefore fails the
// comparison, and a new change made by the writers has to be added there.
TEST_F(Estab, FixtureSavedAndReloadedChangesOnlyWhatTheSaveSpecifies)
{
    const TEstabelecimento antes = estabelecimento();
    // One second is taken off in case the stored stamp has lost its fractions: a save begun at
    // 10:00:00.700 could be stamped 10:00:00, which lies before the true start.
    const QDateTime inicio = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(cadastros->GravaEstabelecimento(2, antes, false, nullptr, false, antes.unidade_id, false))
        << inst.log().toStdString();
    const TEstabelecimento depois = estabelecimento();

    TEstabelecimento esperado = antes;
    aplica(esperado, mudancasDaGravacao(antes));
    // The row carries the mark of this save, which names this workstation.
    EXPECT_TRUE(cadastros->MarcaGravada().startsWith("0000AAAA ")) << cadastros->MarcaGravada().toStdString();
    // The mark is known only once the save has run, so it is applied apart from the list. Here
    // gravacao::valor builds a change to a fixed value, while the plain valor of these tests runs
    // a query.
    aplica(esperado, {{"", {"NmUsuarioEmUso"}, gravacao::valor(cadastros->MarcaGravada())}});
    // A cooperative without a 7-character code is not rewritten: it keeps its mark.
    for (qsizetype i = 0; i < esperado.cooperativas.size(); ++i)
        if (esperado.cooperativas[i].coop_id.trimmed().size() != 7)
            esperado.cooperativas[i].statusmov = antes.cooperativas[i].statusmov;
    comparaRegistros(esperado, depois);

    // The validation stamp is the moment of the save.
    const QString stamp = valor("select dt_validacao from lmorv004 where unidade_id = ?", {antes.unidade_id});
    const QDateTime validacao = QDateTime::fromString(stamp, Qt::ISODate);
    EXPECT_TRUE(validacao >= inicio && validacao <= QDateTime::currentDateTime()) << stamp.toStdString();

    // Columns the record does not show: every status mark "1".
    EXPECT_EQ(valor("select status || statusmov || statusequp || statusconj || statusdial || statusqmr || statushem"
                    " || statusleit || statuspns from lmorv004 where unidade_id = ?",
                    {antes.unidade_id}),
              "111111111");
    // The manager row follows the establishment's managing municipality.
    EXPECT_EQ(valor("select cod_mun || sigla_est || indgestor from morvgest"), "355030SPE");
    EXPECT_EQ(inst.log(), "");
}

// Every case saves a record without a unidade_id and reads back the id that the save chose. A
// known register code gives the municipality followed by that code, a legal entity its CNPJ behind
// zeros, and a person the CPF with a running number.
TEST_F(Estab, NewEstablishmentsGetTheirIds)
{
    const QString cpf = "52998224725";
    // Builds the 31-character id of the nth establishment of a CPF: zeros, the 11 digits, then n
    // without padding. For n = 1 there are 31 - 11 - 1 = 19 zeros and for n = 10 there are 18, so
    // the length stays the same.
    const auto idCpf = [&](int n) {
        const QString sufixo = QString::number(n);
        return QString(31 - cpf.size() - sufixo.size(), '0') + cpf + sufixo;
    };
    struct Caso {
        const char* nome;
        QString pfpj, cpfDono, cnpj, kuve;
        QStringList existentes;  // ids of that CPF already stored
        QString esperado;
    };
    // With 1 and 9 stored the next number is 10: it follows the highest and neither fills gaps nor
    // counts rows. With 1 to 10 stored it must be 11; comparing the numbers as text would rank 9
    // above 10 and give 10 again. In the last case codmungest 355030 and code 2055555 give
    // 3550302055555, and the CPF plays no part.
    const Caso casos[] = {
        {"legal entity", "3", "", "12345678000195", "", {}, QString(17, '0') + "12345678000195"},
        {"first of a CPF", "1", cpf, "", "", {}, idCpf(1)},
        {"second of a CPF", "1", cpf, "", "", {idCpf(1)}, idCpf(2)},
        {"tenth of a CPF", "1", cpf, "", "", {idCpf(1), idCpf(9)}, idCpf(10)},
        {"eleventh of a CPF", "1", cpf, "", "",
         {idCpf(1), idCpf(2), idCpf(3), idCpf(4), idCpf(5), idCpf(6), idCpf(7), idCpf(8), idCpf(9), idCpf(10)},
         idCpf(11)},
        {"register code known", "1", cpf, "", "2055555", {}, "3550302055555"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const QString& id : c.existentes)
            dmtest::Instalacao::executa(inst.bancos().main, {"insert into lmorv004 (unidade_id, cpf) values (?, ?)"},
                                        {{id, c.cpfDono}});
        TEstabelecimento e;
        e.pfpj_ind = c.pfpj;
        e.cpf = c.cpfDono;
        e.cnpj = c.cnpj;
        e.kuve = c.kuve;
        e.codmungest = "355030";
        e.tp_unid_id = "22";
        e.cod_esfadm = "04";
        e.cod_ativ = "04";
        // The case name is stored as nome_fanta so that the query after the save can find the row,
        // whose id is the very thing being tested.
        e.nome_fanta = c.nome;
        e.data_atu = hoje();
        // Operation 1 inserts. The sixth argument, the id of the stored row, is empty because
        // there is none yet.
        ASSERT_TRUE(cadastros->GravaEstabelecimento(1, e, false, nullptr, false, "", false)) << inst.log().toStdString();
        EXPECT_EQ(valor("select unidade_id from lmorv004 where nome_fanta = ?", {c.nome}), c.esperado);
        // The person's rows go before the next case, which counts on its own list of stored ids.
        // The second condition matters for the legal entity, whose cpfDono is empty: without it,
        // rows with an empty CPF would be deleted.
        dmtest::Instalacao::executa(inst.bancos().main, {"delete from lmorv004 where cpf = ? and cpf <> ''"},
                                    {{c.cpfDono}});
    }
}

// GeraUnidadeId can be called with or without a read transaction open. It must leave ibtConsultas
// as it found it: closed if it was closed, and still open if the caller had opened it.
TEST_F(Estab, ANewIdOutsideASaveLeavesNoReadTransactionOpen)
{
    TEstabelecimento e;
    e.pfpj_ind = "1";
    e.cpf = "52998224725";
    ASSERT_FALSE(dm->ibtConsultas().active());
    EXPECT_FALSE(cadastros->GeraUnidadeId(e).isEmpty());
    EXPECT_FALSE(dm->ibtConsultas().active());
    // A read transaction the caller holds stays his.
    ASSERT_TRUE(dm->TransacaoConsulta(true));
    EXPECT_FALSE(cadastros->GeraUnidadeId(e).isEmpty());
    EXPECT_TRUE(dm->ibtConsultas().active());
    // The caller opened this transaction, so the caller ends it.
    dm->TransacaoConsulta(false);
}

// A legal entity's id is its CNPJ behind zeros, with no running number, so a second establishment
// of the same CNPJ has no id left. The generator answers with an empty string, and the save must
// take that as a failure instead of storing a row without an id.
TEST_F(Estab, ASecondEstablishmentOfOneCnpjGetsNoIdAndIsNotSaved)
{
    TEstabelecimento e;
    e.pfpj_ind = "3";
    e.cnpj = "12345678000195";
    e.codmungest = "355030";
    e.tp_unid_id = "22";
    e.cod_esfadm = "04";
    e.cod_ativ = "04";
    e.nome_fanta = "Primeiro";
    e.data_atu = hoje();
    ASSERT_TRUE(cadastros->GravaEstabelecimento(1, e, false, nullptr, false, "", false));
    e.nome_fanta = "Segundo";
    EXPECT_EQ(cadastros->GeraUnidadeId(e), "");
    EXPECT_FALSE(cadastros->GravaEstabelecimento(1, e, false, nullptr, false, "", false));
    EXPECT_EQ(linhas("select nome_fanta from lmorv004 where cnpj = ?", {e.cnpj}), QStringList{"Primeiro"});
}

// The save gets as far as the last evaluation before it fails, so whatever it wrote earlier has to
// be undone.
TEST_F(Estab, AFailureAtTheLastChildInsertLeavesEveryTableAsBefore)
{
    TEstabelecimento e = estabelecimento();
    ASSERT_FALSE(e.avaliacoes.isEmpty());
    const QString codigo = e.avaliacoes.last().co_avaliacao;
    e.avaliacoes.last().co_avaliacao = QString(300, 'X');  // too long for its column
    // Copied after the value was spoiled, so the comparison below catches a save that writes into
    // the record it was given.
    const TEstabelecimento copia = e;
    auto antes = tabelas();

    EXPECT_FALSE(cadastros->GravaEstabelecimento(2, e, false, nullptr, false, e.unidade_id, false));
    EXPECT_TRUE(inst.log().contains("uDmCadastros 7476 "));
    EXPECT_EQ(e, copia);  // the caller's record is untouched

    auto depois = tabelas();
    // Only the manager row, brought up to date in a transaction of its own first.
    EXPECT_EQ(valor("select cod_mun || sigla_est || indgestor from morvgest"), "355030SPE");
    antes.remove("MORVGEST");
    depois.remove("MORVGEST");
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        EXPECT_EQ(depois.value(it.key()), it.value()) << it.key().toStdString();

    // The record can be saved again once corrected.
    e.avaliacoes.last().co_avaliacao = codigo;
    EXPECT_TRUE(cadastros->GravaEstabelecimento(2, e, false, nullptr, false, e.unidade_id, false));
}

TEST_F(Estab, UpdateRewritesEachListAndJournalsRemovedRows)
{
    TEstabelecimento e = estabelecimento();
    ASSERT_EQ(e.leitos.size(), 2);
    // takeFirst takes the bed out of the record and keeps its codes for the key below. Its absence
    // from the list is what deletes the row; the key feeds the journal.
    const TLeito removido = e.leitos.takeFirst();
    TInfoExclusao chave;
    chave.no_tabela = "LMORV002";
    chave.comp_chv1 = e.unidade_id;
    chave.comp_chv2 = removido.cod_leito;
    chave.comp_chv3 = removido.codtpleito;
    const QList<TInfoExclusao> removidos{chave};
    // A block without data is no longer stored; its referenced services are
    // the list's, which the user did not empty.
    e.dialise = TDialise{};
    // This flag alone does not count as data for TemDadosDialise, so the block is treated as empty
    // and its row goes.
    e.dialise.filtareia = "S";
    ASSERT_EQ(e.srv_ref_dialise.size(), 2);

    ASSERT_TRUE(cadastros->GravaEstabelecimento(2, e, false, &removidos, false, e.unidade_id, false));
    EXPECT_EQ(linhas("select cod_leito from lmorv002 where unidade_id = ?", {e.unidade_id}),
              QStringList{e.leitos.first().cod_leito});
    // Three of the seven key fields are filled, so the line ends in four bars. The dialysis row
    // deleted by the same save is not in the journal, because removidos did not name it.
    EXPECT_EQ(diario(), QStringList{"LMORV002|" + e.unidade_id + "|" + removido.cod_leito + "|" +
                                    removido.codtpleito + "||||"});
    EXPECT_EQ(valor("select count(*) from lmorv012 where unidade_id = ?", {e.unidade_id}), "0");
    // In lmorv019 indservcom tells which list a referenced service belongs to: 1 for dialysis, 2
    // for chemotherapy, 3 for haemotherapy. Deleting the dialysis block must not take its two
    // services along.
    EXPECT_EQ(valor("select count(*) from lmorv019 where unidade_id = ? and indservcom = '1'", {e.unidade_id}), "2");

    // With every list empty only the row remains, and the rows no list holds.
    TEstabelecimento vazio;
    // Built from an empty record instead of by clearing lists, so that no list can be overlooked.
    // The fields copied back are ones the tests also fill in for a new establishment.
    vazio.unidade_id = e.unidade_id;
    vazio.codmungest = e.codmungest;
    vazio.tp_unid_id = e.tp_unid_id;
    vazio.cod_esfadm = e.cod_esfadm;
    vazio.cod_ativ = e.cod_ativ;
    vazio.data_atu = hoje();
    vazio.NmUsuarioEmUso = cadastros->MarcaGravada();  // as the form keeps it after its save
    ASSERT_TRUE(cadastros->GravaEstabelecimento(2, vazio, false, nullptr, false, e.unidade_id, false));
    for (const char* tabela : {"LMORV002", "LMORV006", "LMORV012", "LMORV013", "LMORV027", "LMORV066",
                               "LMORV067", "LMORV084", "LMORV085", "LMORV091"})
        EXPECT_EQ(valor(QString("select count(*) from %1 where unidade_id = ?").arg(tabela), {e.unidade_id}), "0")
            << tabela;
    EXPECT_EQ(valor("select count(*) from lmorv004 where unidade_id = ?", {e.unidade_id}), "1");
    // The rows that stay are a referenced service of kind 4, outside the 1 to 3 of the record's
    // lists, an incentive 7901 and a cooperative with a six-character code. A rewrite that first
    // deleted by unidade_id alone would lose them, as the record has nothing to write them back
    // from.
    EXPECT_EQ(linhas("select indservcom from lmorv019 where unidade_id = ?", {e.unidade_id}), QStringList{"4"});
    EXPECT_EQ(linhas("select co_integrapuv from lmorv053 where unidade_id = ?", {e.unidade_id}), QStringList{"7901"});
    EXPECT_EQ(linhas("select coop_id from lmorv034 where unidade_id = ?", {e.unidade_id}), QStringList{"987654"});
}

// In the tables that hold rows no list of the record can hold, a row the
// user removes from a list still goes, and the others stay as they were.
TEST_F(Estab, ARowRemovedFromAListGoesAndRowsNoListHoldsStay)
{
    struct Caso {
        const char* nome;
        std::function<void(TEstabelecimento&)> remove;
        QString consulta;    // the table's rows of the establishment, one text each
        QStringList depois;  // what is left
    };
    // Rows must be matched by more than their code. In the second case code 01 goes from the
    // chemotherapy services, stored as 201, while 101, 301 and 401 with the same code stay. The
    // rows no list holds are 7901, 401 and 987654.
    const Caso casos[] = {
        {"incentive", [](TEstabelecimento& e) { e.incentivos_nao_redes.removeIf([](const TIncentivos& i) {
             return i.cod_IntegraPuv == "8101"; }); },
         "select co_integrapuv from lmorv053 where unidade_id = ? order by 1", {"7901", "8102", "8201", "8202"}},
        {"referenced service", [](TEstabelecimento& e) { e.srv_ref_quimio.removeIf([](const TSrvReferenciado& r) {
             return r.codservcom == "01"; }); },
         "select indservcom || codservcom from lmorv019 where unidade_id = ? order by 1",
         {"101", "102", "202", "301", "302", "401"}},
        {"cooperative", [](TEstabelecimento& e) { e.cooperativas.removeIf([](const TCooperativa& c) {
             return c.coop_id == "7654321"; }); },
         "select coop_id from lmorv034 where unidade_id = ? order by 1", {"1234567", "987654"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TEstabelecimento e = estabelecimento();
        const QStringList antes = linhas(c.consulta, {e.unidade_id});
        c.remove(e);
        // No list of removed rows is passed, so the save has to find out from the record's lists
        // which stored row is missing.
        ASSERT_TRUE(cadastros->GravaEstabelecimento(2, e, false, nullptr, false, e.unidade_id, false))
            << inst.log().toStdString();
        EXPECT_EQ(linhas(c.consulta, {e.unidade_id}), c.depois) << antes.join(' ').toStdString();
    }
    // The referenced services of a block whose row is not stored are still
    // the record's: loaded, and kept by an unchanged save.
    dmtest::Instalacao::executa(inst.bancos().main, {"delete from lmorv027 where unidade_id = ?"},
                                {{fixtures::kUnidadeId}});
    // The haemotherapy row in lmorv027 is gone, yet its two services must still load. If they did
    // not, the next save would take them for removed by the user and delete them.
    const TEstabelecimento e = estabelecimento();
    EXPECT_EQ(e.srv_ref_hemo.size(), 2);
    ASSERT_TRUE(cadastros->GravaEstabelecimento(2, e, false, nullptr, false, e.unidade_id, false));
    EXPECT_EQ(valor("select count(*) from lmorv019 where unidade_id = ? and indservcom = '3'", {e.unidade_id}), "2");
}

// Gives the record odd values and then reads the columns directly, because loading the record
// could hide how a value is stored.
TEST_F(Estab, RowValuesAsTheSaveStoresThem)
{
    TEstabelecimento e = estabelecimento();
    // These three dates of the establishment row become null when they cannot be read, and the
    // save goes on. The activation dates in BadDatesFailTheSaveAndChangeNothing stop it instead.
    e.data_exped = "31/02/2014";  // no calendar date: stored as null
    e.DtAcreditacao = "ontem";
    e.DtAvaliacaoQelva = "01/01/-001";  // a year below 1
    e.cooperativas[0].coop_id = "123456";  // not a register code: left out
    // A code made of blanks is stored as 999, but " 5" keeps its leading blank: the value is
    // tested for being blank, not trimmed.
    e.srv_especializados[0].Cod_EndCompl = "  ";
    e.srv_especializados[1].Cod_EndCompl = " 5";
    // Month and year change places for storage: 05/2014 becomes 201405.
    e.regras_contratuais[0].cmpt_i = "05/2014";
    ASSERT_TRUE(cadastros->GravaEstabelecimento(2, e, false, nullptr, false, e.unidade_id, false))
        << inst.log().toStdString();
    const QString id = e.unidade_id;
    EXPECT_EQ(valor("select coalesce(cast(data_exped as varchar(20)), '<null>') || coalesce(cast(dtacreditacao as"
                    " varchar(20)), '<null>') || coalesce(cast(dtavaliacaoqelva as varchar(20)), '<null>')"
                    " from lmorv004 where unidade_id = ?", {id}),
              "<null><null><null>");
    // The stored 7-character code is replaced; the 6-character one is neither
    // written nor deleted.
    EXPECT_EQ(linhas("select coop_id from lmorv034 where unidade_id = ? order by coop_id", {id}),
              (QStringList{e.cooperativas[1].coop_id, "987654"}));
    EXPECT_EQ(linhas("select cod_endcompl from lmorv032 where unidade_id = ? and codservico = ? and cod_class = ?",
                     {id, e.srv_especializados[0].codservico, e.srv_especializados[0].cod_class}),
              QStringList{"999"});
    // The brackets make the leading blank visible in the result, where " 5" and "5" would be easy
    // to mix up.
    EXPECT_EQ(dmtest::Instalacao::consulta(inst.bancos().main,
                                           "select '[' || cod_endcompl || ']' from lmorv032 where unidade_id = ? and"
                                           " codservico = ? and cod_class = ?",
                                           {id, e.srv_especializados[1].codservico, e.srv_especializados[1].cod_class}),
              QStringList{"[ 5]"});
    EXPECT_EQ(valor("select cmpt_inicial from lmorv046 where unidade_id = ? and co_regra = ?",
                    {id, e.regras_contratuais[0].cod_regra}),
              "201405");
    // With distinct, a single 0 in the result means that every bed row of the establishment holds
    // 0.
    EXPECT_EQ(linhas("select distinct qtde_contr from lmorv002 where unidade_id = ?", {id}), QStringList{"0"});
}

TEST_F(Estab, BadDatesFailTheSaveAndChangeNothing)
{
    struct Caso {
        const char* nome;
        std::function<void(TEstabelecimento&)> estraga;
        // Start of the log entry expected from the step that refuses the record. Without it, a
        // save that fails for another reason could pass for the expected failure.
        const char* rotulo;
    };
    const Caso casos[] = {
        {"shelter activation", [](TEstabelecimento& e) { e.unidades_acolhimento[0].dt_ativacao = "31/02/2014"; },
         "uDmCadastros 6745 "},
        {"save date", [](TEstabelecimento& e) { e.data_atu = ""; }, "uDmCadastros 001 "},
        {"residential module", [](TEstabelecimento& e) { e.regime_residencial[0].dt_ativacao = "abril"; },
         "uDmCadastros 7079 "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TEstabelecimento e = estabelecimento();
        c.estraga(e);
        const auto antes = linhasDoEstabelecimento(e.unidade_id);
        EXPECT_FALSE(cadastros->GravaEstabelecimento(2, e, false, nullptr, false, e.unidade_id, false));
        EXPECT_TRUE(inst.log().contains(c.rotulo));
        EXPECT_TRUE(linhasDoEstabelecimento(e.unidade_id) == antes);
    }
    // An empty activation date is stored as null.
    TEstabelecimento e = estabelecimento();
    // Here an empty text means no date and is accepted, unlike a text that is not a date. The save
    // date data_atu, by contrast, may not be empty.
    e.unidades_acolhimento[0].dt_ativacao = "";
    ASSERT_TRUE(cadastros->GravaEstabelecimento(2, e, false, nullptr, false, e.unidade_id, false));
    EXPECT_EQ(valor("select coalesce(cast(dt_ativacao as varchar(20)), '<null>') from lmorv082 where unidade_id = ?"
                    " and sq_acolhimento = ?", {e.unidade_id, e.unidades_acolhimento[0].sq_acolhimento}),
              "<null>");
}

TEST_F(Estab, UpdateOfAMissingRowFails)
{
    TEstabelecimento e = estabelecimento();
    // The sixth argument, not e.unidade_id, selects the row to update: the record's own id is
    // stored, and the save fails all the same.
    EXPECT_FALSE(cadastros->GravaEstabelecimento(2, e, false, nullptr, false, "3550309999990", false));
    EXPECT_TRUE(inst.log().contains("uDmCadastros 001 "));
}

TEST_F(Estab, UpdateUnderANewIdMovesTheEstablishment)
{
    TEstabelecimento e = estabelecimento();
    const QString antigo = e.unidade_id;
    e.unidade_id = "3550302011111";
    // The record has the new id and the sixth argument the old one. The save has to store the
    // establishment under the first and leave nothing in lmorv004 under the second.
    ASSERT_TRUE(cadastros->GravaEstabelecimento(2, e, false, nullptr, false, antigo, false)) << inst.log().toStdString();
    EXPECT_EQ(valor("select count(*) from lmorv004 where unidade_id = ?", {antigo}), "0");
    // Read under the new id: the lists, and the services nested in the first contract, must have
    // moved along with the row.
    const TEstabelecimento movido = estabelecimento(e.unidade_id);
    EXPECT_EQ(movido.leitos.size(), e.leitos.size());
    EXPECT_EQ(movido.contratos.size(), e.contratos.size());
    EXPECT_EQ(movido.contratos[0].servicos.size(), e.contratos[0].servicos.size());
}

// The three checks take a block by itself and need no stored data. Their answer decides whether
// the block gets a row; the update test above shows a dialysis row going because of it.
TEST_F(Estab, BlocksAreStoredOnlyWithData)
{
    struct Caso {
        const char* nome;
        std::function<void(TEstabelecimento&)> preenche;
        bool dialise, quimio, hemo;
    };
    // The S and N of the two water treatment fields do not count as data, and neither do blanks;
    // one CPF or one name is enough. The CPF is not validated here, so "1" counts. A filled block
    // must leave the answers for the other two false.
    const Caso casos[] = {
        {"nothing", [](TEstabelecimento&) {}, false, false, false},
        {"water treatment only", [](TEstabelecimento& e) { e.dialise.filtareia = "S"; e.dialise.outros = "N"; },
         false, false, false},
        {"blanks only", [](TEstabelecimento& e) { e.quimioterapia.nm_mronc = "   "; }, false, false, false},
        {"a director's CPF", [](TEstabelecimento& e) { e.dialise.cpf_direto = "52998224725"; }, true, false, false},
        {"a chemotherapy name", [](TEstabelecimento& e) { e.quimioterapia.nm_mronc = "X"; }, false, true, false},
        {"a haemotherapy CPF", [](TEstabelecimento& e) { e.hemoterapia.cpfmrcapac = "1"; }, false, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TEstabelecimento e;
        c.preenche(e);
        EXPECT_EQ(TDmCadastros::TemDadosDialise(e.dialise), c.dialise);
        EXPECT_EQ(TDmCadastros::TemDadosQuimioterapia(e.quimioterapia), c.quimio);
        EXPECT_EQ(TDmCadastros::TemDadosHemoterapia(e.hemoterapia), c.hemo);
    }
}

TEST_F(Estab, InTheCallersTransactionTheCallerDecides)
{
    const TEstabelecimento e = estabelecimento();
    // Kept for the rollback round. Here the manager row is updated within the caller's transaction
    // and goes back with it, whereas a save with a transaction of its own keeps that row updated
    // even when it fails.
    const QString gestor = valor("select cod_mun || sigla_est || indgestor from morvgest");
    // The rollback comes first because it needs the fixture's values: a commit leaves statusmov at
    // 1, and the 2 could no longer be expected.
    for (bool confirma : {false, true}) {
        SCOPED_TRACE(confirma ? "commit" : "rollback");
        QString usuario;
        ASSERT_TRUE(dm->IniciaTransacao(usuario));
        // A change of the caller's own, made before the save. It must share the fate of the save:
        // stored after the commit, gone after the rollback.
        db::Query::exec(dm->ibtUpdates(), "update cmorv000 set versao_ant = 'Y'");
        ASSERT_TRUE(cadastros->GravaEstabelecimento(2, e, true, nullptr, false, e.unidade_id, false))
            << inst.log().toStdString();
        // The caller's earlier work is still in its transaction.
        ASSERT_TRUE(dm->ibtUpdates().active());
        dm->FinalizaTransacao(confirma);
        EXPECT_EQ(valor("select versao_ant from cmorv000") == "Y", confirma);
        EXPECT_EQ(valor("select statusmov from lmorv004 where unidade_id = ?", {e.unidade_id}), confirma ? "1" : "2");
        EXPECT_EQ(valor("select cod_mun || sigla_est || indgestor from morvgest"), confirma ? "355030SPE" : gestor);
    }
}

// Letters outside the database's code page are stored folded to their base
// letter; a character without one fails the save, which names the field and
// changes nothing.
TEST_F(Estab, TextsOutsideTheCodePageAreFoldedOrRefusedByField)
{
    TEstabelecimento e = estabelecimento();
    e.nome_fanta = QString::fromUtf8("Clínica Łódź");
    // This name is not among the texts folded at every save, so its folding here comes from the
    // code page. The first letter becomes L and a middle dot, which gives the odd-looking "L·uka
    // Duric".
    e.representantes[0].no_representante = QString::fromUtf8("Ŀuka Đurić");
    ASSERT_TRUE(cadastros->GravaEstabelecimento(2, e, false, nullptr, false, e.unidade_id, false))
        << inst.log().toStdString();
    EXPECT_FALSE(cadastros->TextoRecusado());
    EXPECT_EQ(valor("select nome_fanta from lmorv004 where unidade_id = ?", {e.unidade_id}), "Clinica Lodz");
    EXPECT_EQ(valor("select no_representante from lmorv073 where unidade_id = ?", {e.unidade_id}),
              QString::fromUtf8("L·uka Duric"));

    struct Caso {
        const char* nome;
        std::function<void(TEstabelecimento&)> escreve;
        const char* tabela;
        const char* coluna;
        const char* campo;
    };
    // One refusal in the establishment's own row and one in a child row, because both must be
    // reported alike: table and column in upper case, and the field by its name in the record.
    const Caso casos[] = {
        {"establishment row", [](TEstabelecimento& x) { x.nome_fanta = QString::fromUtf8("Clínica 中央"); },
         "LMORV004", "NOME_FANTA", "nome_fanta"},
        {"child row", [](TEstabelecimento& x) { x.representantes[0].ds_cargo = QString::fromUtf8("Diretor 🙂"); },
         "LMORV073", "DS_CARGO", "ds_cargo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TEstabelecimento x = estabelecimento();
        c.escreve(x);
        const auto antes = linhasDoEstabelecimento(x.unidade_id);
        EXPECT_FALSE(cadastros->GravaEstabelecimento(2, x, false, nullptr, false, x.unidade_id, false));
        // An ASSERT, because the lines below dereference the result, which is empty when no text
        // was refused.
        ASSERT_TRUE(cadastros->TextoRecusado());
        EXPECT_EQ(cadastros->TextoRecusado()->table, c.tabela);
        EXPECT_EQ(cadastros->TextoRecusado()->column, c.coluna);
        EXPECT_EQ(cadastros->TextoRecusado()->field, c.campo);
        EXPECT_TRUE(inst.log().contains(QString(c.tabela) + "." + c.coluna + ", campo " + c.campo))
            << inst.log().toStdString();
        EXPECT_TRUE(linhasDoEstabelecimento(x.unidade_id) == antes);
    }
    // The next save that succeeds forgets the refusal.
    ASSERT_TRUE(cadastros->GravaEstabelecimento(2, estabelecimento(), false, nullptr, false, e.unidade_id, false));
    EXPECT_FALSE(cadastros->TextoRecusado());
}
