#pragma once
// The cases of the establishment rule pass: an establishment that no rule
// finds anything in, builders of sub-list entries, the national rows the
// cases name, and one table of cases per rule family. Expected findings are
// "code|field|identification" in the order the pass builds them.
#include "fixtures/fixture_register.h"
#include "foundation/check_digits.h"
#include "foundation/types/estabelecimento.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QList>
#include <QSet>
#include <QStringList>
#include <functional>

namespace regrastest {

inline const QString U = fixtures::kUnidadeId;
inline const QString K = fixtures::kKuve;  // status "1" in the current competence 201408
inline const QString N = QStringLiteral("CLÍNICA D'ÁGUA");

// A valid register code beginning with the six digits.
inline QString kuveValido(const QString& seis)
{
    for (int d = 0; d <= 9; ++d)
        if (ValidaCodigoKuve(seis + QString::number(d)))
            return seis + QString::number(d);
    return {};
}
// The same code with a wrong check digit.
inline QString kuveInvalido(const QString& seis)
{
    const QString v = kuveValido(seis);
    return seis + QString::number((v.right(1).toInt() + 1) % 10);
}
// Providers in this base offering 121/002 as their own: P1 without the
// equipment in use, P2 with it.
inline const QString P1 = kuveValido("710000");
inline const QString P2 = kuveValido("720000");

// A private clinic whose identification is complete, with waste, one level
// of care and care under a private agreement: the closing rules find
// nothing in it either.
inline TEstabelecimento base()
{
    TEstabelecimento e;
    e.unidade_id = U;
    e.kuve = K;
    e.nome_fanta = N;
    e.r_social = "CLINICA D AGUA LTDA";
    e.tp_unid_id = "22";
    e.cod_esfadm = "04";
    e.cod_natorg = "08";
    e.reten_trib = "11";
    e.nivel_dep = "3";
    e.cod_turnat = "03";
    e.logradouro = "RUA DAS AGUAS";
    e.bairro = "CENTRO";
    e.cod_cep = "01001000";
    e.codmungest = "355030";
    e.cod_ativ = "05";
    e.co_natureza_jur = "2062";
    // Kept by a maintainer whose record is complete.
    TMantenedora m;
    m.cnpj_mant = m.cnpj_mant_novo = "11222333000181";
    m.cod_banco = "237";
    m.num_agenc = "1234";
    m.conta_cc = "5678";
    m.r_social = "MANTENEDORA D AGUA";
    m.ir = "1";
    m.logradouro = "RUA DAS AGUAS";
    m.bairro = "CENTRO";
    m.cod_cep = "01001000";
    m.cod_Mun = "355030";
    m.co_natureza_jur = "2062";
    e.cnpj_mant = m.cnpj_mant;
    e.mantenedoras = {m};
    TRejeito r;
    r.codrejeito = "01";
    e.rejeitos = {r};
    TGestao g;
    g.cod_prog = "02";
    g.ind_estmun = "2";
    e.gestoes = {g};
    TAtendimentoPrestado a;
    a.codatprest = "03";
    a.cod_conven = "02";
    e.atendimentos = {a};
    return e;
}

inline QStringList linhasNacionais()
{
    QStringList l = {
        "insert into nmorv098 (co_regra_1, co_regra_2) values ('7101', '7102')",
        "insert into nmorv098 (co_regra_1, co_regra_2) values ('7202', '7201')",
        "insert into nmorv098 (co_regra_1, co_regra_2) values ('7301', '7307')",
        "insert into nmorv098 (co_regra_1, co_regra_2) values ('7305', '7306')",
        "insert into lmorv049 (kuve, cmpt_inicial, cmpt_final) values ('7100001', '201201', '201405')",
        "insert into lmorv049 (kuve, cmpt_inicial, cmpt_final) values ('7100002', '201201', '201412')",
        "insert into lmorv049 (kuve, cmpt_inicial, cmpt_final) values ('" + K + "', '201201', '201412')",
        // The manager of the base is of the establishments' state.
        "update morvgest set cod_mun = '355030'",
        "insert into nmorv041 (cd_serv, cd_class, sequencial, cd_ativ) values ('100', '091', 1, '999999')",
        "insert into nmorv041 (cd_serv, cd_class, sequencial, cd_ativ) values ('100', '092', 1, '999999')",
        "insert into nmorv041 (cd_serv, cd_class, sequencial, cd_ativ) values ('100', '092', 2, '225125')",
        "insert into lmorv061 (cod_mun, kuve, codservico, cod_class) values ('355030', '" + K + "', '131', '001')",
        "insert into nmorv083 (unidade_id, seq_base, cd_subtipo) values ('3300000000001', '1', '001')",
        "insert into nmorv083 (unidade_id, seq_base, cd_subtipo) values ('3509500000001', '1', '003')",
        "insert into nmorv083 (unidade_id, seq_base, cd_subtipo) values ('3550300000002', '1', '003')",
    };
    for (const QString& p : {P1, P2}) {
        l << "insert into lmorv004 (unidade_id, kuve, nome_fanta, codmungest, statusmov) values ('355030" + p +
                 "', '" + p + "', 'PRESTADOR', '355030', '2')";
        l << "insert into lmorv032 (unidade_id, codservico, cod_caract, cod_class, cnpjcpf, cod_endcompl) "
                 "values ('355030" + p + "', '121', '1', '002', 'NAO INFORMADO', '0')";
        l << "insert into lmorv061 (cod_mun, kuve, codservico, cod_class) values ('355030', '" + p + "', '121', '002')";
        l << "insert into lmorv057 (kuve, cod_mun, competencia, status_estab) values ('" + p +
                 "', '355030', '201408', '1')";
    }
    l << "insert into lmorv020 (unidade_id, cod_equip, qtde_exist, qtde_uso) values ('355030" + P2 + "', '13', 1, 1)";
    const char* pares[][2] = {
        {"115", "003"}, {"135", "006"}, {"156", "001"}, {"108", "002"}, {"156", "002"}, {"100", "091"},
        {"100", "092"}, {"100", "093"}, {"104", "004"}, {"104", "005"}, {"101", "001"}, {"141", "001"},
        {"102", "001"}, {"125", "003"}, {"147", "001"}, {"125", "001"}, {"115", "001"}, {"125", "005"},
        {"125", "004"}, {"103", "001"}, {"103", "002"}, {"103", "004"}, {"103", "005"}, {"103", "009"},
        {"103", "011"}, {"103", "012"}, {"125", "002"}, {"130", "001"}, {"121", "001"}, {"121", "003"},
        {"121", "004"}, {"121", "012"}, {"122", "001"}, {"122", "004"}, {"122", "008"},
    };
    for (const auto& p : pares)
        l << QString("insert into nmorv018 (codclaserv, codservico, descricao) values ('%1', '%2', 'X')")
                 .arg(p[1], p[0]);
    return l;
}

// ---- builders of sub-list entries ----------------------------------------------------------
// An entry of a coded list granted from cmpt_i to cmpt_f ("MM/YYYY").
template <class T, QString T::*Codigo>
T concedida(const QString& c, const QString& i, const QString& f)
{
    T x;
    x.*Codigo = c;
    x.cmpt_i = i;
    x.cmpt_f = f;
    return x;
}
inline THabilitacao habilitacao(const QString& c, const QString& i = "01/2014", const QString& f = "12/2014")
{
    return concedida<THabilitacao, &THabilitacao::cod_habilitacao>(c, i, f);
}
inline TRegraContratual regra(const QString& c, const QString& i = "01/2014", const QString& f = "12/2014")
{
    return concedida<TRegraContratual, &TRegraContratual::cod_regra>(c, i, f);
}
inline TGestaoMetas meta(const QString& c, const QString& i = "01/2014", const QString& f = "12/2014")
{
    return concedida<TGestaoMetas, &TGestaoMetas::cod_gestao>(c, i, f);
}
inline TEnderecoComplementar endereco(const QString& c, const QString& ident, const QString& desativ)
{
    TEnderecoComplementar e;
    e.cod_endcompl = c;
    e.identificacao = ident;
    e.dt_desativacao = desativ;
    return e;
}
inline TPontoTelessaude ponto(const QString& kuve)
{
    TPontoTelessaude p;
    p.kuve = kuve;
    return p;
}
inline TSubTipoUnidade subtipo(const QString& tipo, const QString& sub)
{
    TSubTipoUnidade s;
    s.tp_unid_id = tipo;
    s.cd_subtipo = sub;
    return s;
}
inline TSrvApoio apoio(const QString& c)
{
    TSrvApoio s;
    s.codservico = c;
    s.dsServico = c + "-APOIO";
    return s;
}
inline THistoricoContratos historico(const QString& cnpj, const QString& nome)
{
    THistoricoContratos h;
    h.nu_cnpj_adm = cnpj;
    h.no_empresarial_adm = nome;
    return h;
}
inline TEquipamento equipamento(const QString& c, const QString& exist, const QString& uso)
{
    TEquipamento e;
    e.cod_equip = c;
    e.qtde_exist = exist;
    e.qtde_uso = uso;
    e.dsEquipamento = c + "-EQUIP";
    return e;
}
inline TGestao gestao(const QString& prog, const QString& estmun)
{
    TGestao g;
    g.cod_prog = prog;
    g.ind_estmun = estmun;
    return g;
}
inline TInstFisAssist instalacao(const QString& c, const QString& tipo)
{
    TInstFisAssist i;
    i.cod_instal = c;
    i.ind_tpinst = tipo;
    i.qtde_inst = "1";
    return i;
}
inline TLeito leito(const QString& c, const QString& tipo, const QString& exist, const QString& puv)
{
    TLeito l;
    l.cod_leito = c;
    l.codtpleito = tipo;
    l.qtde_exist = exist;
    l.qtde_puv = puv;
    l.dsLeito = c + "-LEITO";
    return l;
}
inline TContaCorrente conta(const QString& banco, const QString& agencia, const QString& numero)
{
    TContaCorrente c;
    c.cod_banco = banco;
    c.num_agenc = agencia;
    c.conta_cc = numero;
    return c;
}
inline TAtendimentoPrestado atendimento(const QString& at, const QString& conv)
{
    TAtendimentoPrestado a;
    a.codatprest = at;
    a.cod_conven = conv;
    return a;
}
// An own service, ambulatory for the public system only, at no complementary address.
inline TSrvEspecializado servico(const QString& c, const QString& cls, const QString& caract = "1",
                                 const QString& cnpjcpf = QString())
{
    TSrvEspecializado s;
    s.unidade_id = U;
    s.codservico = c;
    s.cod_class = cls;
    s.cod_caract = caract;
    s.dsServico = c + "-SERVIÇO";
    s.d_ambpuv = "1";
    s.cnpjcpf = cnpjcpf.isNull() ? (caract == "1" ? "NAO INFORMADO" : "") : cnpjcpf;
    s.Cod_EndCompl = "0";
    return s;
}
inline TSrvEspecializado comAmb(TSrvEspecializado s)
{
    s.d_amb = "1";
    return s;
}
inline TDolk dolk(const QString& placa, const QString& central = {}, const QString& base = {})
{
    TDolk u;
    u.co_placa = placa;
    u.nu_chassi = "CHASSI";
    u.data_ativ = "01/01/2013";
    u.unidade_id_central = central;
    u.seq_base_central = base;
    return u;
}
inline TIncentivos incentivo(const QString& c, const QString& i, const QString& f, const QString& vigFim = {})
{
    TIncentivos n;
    n.cod_IntegraPuv = c;
    n.nom_IntegraPuv = "INCENTIVO " + c;
    n.cmpt_i = i;
    n.cmpt_f = f;
    n.vigencia_fim = vigFim;
    return n;
}
inline TContrato contrato(const QString& ref, const QString& fim)
{
    TContrato c;
    c.nm_referencia = ref;
    c.vigencia_final = fim;
    return c;
}
inline TResidenciaTerapeutica residencia(const QString& sq, const QString& tipo, const QString& ativacao = "01/01/2013",
                                         const QString& masc = "4", const QString& fem = "4")
{
    TResidenciaTerapeutica r;
    r.sq_residencia = sq;
    r.tp_srt = tipo;
    r.dt_ativacao = ativacao;
    r.cod_jux = "898001234567890";
    r.nu_capacidade_masc = masc;
    r.nu_capacidade_fem = fem;
    return r;
}
inline TProfResTerap cuidadorDe(const QString& sq)
{
    TProfResTerap p;
    p.sq_residencia = sq;
    p.cod_cbo = "516220";
    return p;
}
inline TUnidadeAcolhimento acolhimento(const QString& sq, const QString& tipo, const QString& vagas)
{
    TUnidadeAcolhimento u;
    u.sq_acolhimento = sq;
    u.no_acolhimento = "UA " + sq;
    u.tp_acolhimento = tipo;
    u.nu_vagas = vagas;
    u.nome_prof = "ANA";
    u.cpf_prof = "52998224725";
    u.cod_jux = "898001234567890";
    u.no_email = "ana@x.br";
    u.nu_telefone = "1130001000";
    u.co_cbo = "251510";
    u.cg_horas = "20";
    u.co_kuve_referencia = K;
    u.st_unidade_regional = "N";
    return u;
}
inline TUnidRegional_Unid_Acol regionalAcol(const QString& sq, const QString& mun)
{
    TUnidRegional_Unid_Acol r;
    r.sq_acolhimento = sq;
    r.co_municipio = mun;
    return r;
}
inline TAtencaoPsicossocial psicossocial(const QString& vagas)
{
    TAtencaoPsicossocial a;
    a.nu_vagas_acol_notur = vagas;
    a.nome_prof = "ANA";
    a.cpf_prof = "52998224725";
    a.cod_jux = "898001234567890";
    a.no_email = "ana@x.br";
    a.Telefone = "1130001000";
    a.co_cbo = "251510";
    a.cg_horas = "20";
    return a;
}
inline TRegimeResidencial modulo(const QString& tipo, const QString& vagas)
{
    TRegimeResidencial m;
    m.tp_modulo = tipo;
    m.nu_vagas_puv = vagas;
    m.nome_prof = "COORD";
    m.cpf_prof = "52998224725";
    m.cod_jux = "898001234567890";
    m.no_email = "c@x.br";
    m.Telefone = "1130001000";
    m.co_cbo = "251510";
    m.cg_horas = "20";
    m.no_profissional_caps_ref = "REF";
    m.co_cpf_caps_ref = "11144477735";
    m.co_jux_caps_ref = "898001234567891";
    m.no_email_caps_ref = "r@x.br";
    m.nu_telefone_caps_ref = "1130002000";
    m.co_cbo_caps_ref = "251510";
    m.ch_total_caps_ref = "40";
    m.co_kuve_caps_ref = K;
    m.co_kuve_unid_basica_ref = K;
    m.co_kuve_hosp_geral_ref = K;
    m.st_unidade_regional = "N";
    return m;
}

struct Caso {
    const char* nome;
    std::function<void(TEstabelecimento&)> muda;
    QStringList esperadas;
};

// Runs every case on the establishment `inicial` gives, changed by the
// case; compares what `roda` finds with the case's expected findings and
// answers the codes fired.
inline QSet<QString> comparaCasos(const QList<Caso>& casos, const std::function<TEstabelecimento()>& inicial,
                                  const std::function<QStringList(const TEstabelecimento&)>& roda)
{
    QSet<QString> disparados;
    for (const Caso& c : casos) {
        TEstabelecimento e = inicial();
        c.muda(e);
        const QStringList obtidas = roda(e);
        EXPECT_EQ(obtidas, c.esperadas) << c.nome;
        for (const QString& o : obtidas)
            disparados << o.section('|', 0, 0);
    }
    return disparados;
}

// A code list as a set, to compare with the codes the cases fired.
inline QSet<QString> conjunto(const auto& lista)
{
    QSet<QString> s;
    for (const auto& c : lista)
        s << QString::fromLatin1(c.data(), qsizetype(c.size()));
    return s;
}

inline QString f(const QString& codigo, const QString& campo, const QString& ident)
{
    return codigo + "|" + campo + "|" + ident;
}

// ---- qualifications, contract rules, adhesions and goals -------------------------------------
inline QList<Caso> casosListasCodificadas()
{
    const QString E = "Estabelecimento";
    return {
        {"par de regras listado", [](auto& e) { e.regras_contratuais = {regra("7101"), regra("7102")}; },
         {f("1024", E, N)}},
        {"par listado só na ordem inversa", [](auto& e) { e.regras_contratuais = {regra("7201"), regra("7202")}; }, {}},
        {"par entre a primeira e a sétima regra",
         [](auto& e) {
             for (const char* r : {"7301", "7302", "7303", "7304", "7306", "7308", "7307"})
                 e.regras_contratuais << regra(r);
         },
         {}},
        {"par entre a quinta e a sexta regra",
         [](auto& e) {
             for (const char* r : {"7301", "7302", "7303", "7304", "7305", "7306", "7307"})
                 e.regras_contratuais << regra(r);
         },
         {f("1024", E, N)}},
        {"7109 sozinha", [](auto& e) { e.regras_contratuais = {regra("7109")}; }, {}},
        {"7109 com outra ativa", [](auto& e) { e.regras_contratuais = {regra("7109"), regra("7201")}; },
         {f("0426", E, N)}},
        {"7109 com outra inativa",
         [](auto& e) { e.regras_contratuais = {regra("7109"), regra("7201", "01/2010", "12/2013")}; }, {}},
        {"7110 com outra ativa", [](auto& e) { e.regras_contratuais = {regra("7201"), regra("7110")}; },
         {f("0427", E, N)}},
        {"meta 7001 sem atividade 05, código fora do LMORV049",
         [](auto& e) {
             e.cod_ativ = "01";
             e.kuve = "7100003";
             e.gestao_metas = {meta("7001")};
         },
         {f("0208", E, "Metas"), f("0221", E, N)}},
        {"meta 7001, competência final vencida",
         [](auto& e) {
             e.kuve = "7100001";
             e.gestao_metas = {meta("7001")};
         },
         {f("0240", E, N)}},
        {"meta 7001, competência final em dia",
         [](auto& e) {
             e.kuve = "7100002";
             e.gestao_metas = {meta("7001")};
         },
         {}},
        {"duas metas 7001",
         [](auto& e) {
             e.cod_ativ = "01";
             e.kuve = "7100002";
             e.gestao_metas = {meta("7001"), meta("7003"), meta("7001")};
         },
         {f("0208", E, "Metas"), f("0208", E, "Metas")}},
        {"meta que terminou antes da competência", [](auto& e) { e.gestao_metas = {meta("7001", "01/2014", "07/2014")}; },
         {}},
        {"meta que termina na competência",
         [](auto& e) {
             e.kuve = "7100003";
             e.gestao_metas = {meta("7001", "08/2014", "08/2014")};
         },
         {f("0221", E, N)}},
        {"qualificações só dão marcas", [](auto& e) { e.habilitacoes = {habilitacao("2704"), habilitacao("2601")}; },
         {}},
    };
}

// ---- characterisation sub-lists --------------------------------------------------------------------
inline QList<Caso> casosCaracterizacao()
{
    const QString L = "Qtd de Leitos ";
    return {
        {"endereço ativo sem serviço", [](auto& e) { e.enderecos_compl = {endereco("005", "Anexo Sul", "")}; },
         {f("0392", "Estabelecimento", "Anexo Sul")}},
        {"endereço nomeado por um serviço", [](auto& e) { e.enderecos_compl = {endereco("001", "Anexo", "")}; }, {}},
        {"endereço desativado", [](auto& e) { e.enderecos_compl = {endereco("005", "Anexo", "01/01/2014")}; }, {}},
        {"ponto com o próprio código", [](auto& e) { e.pontos_telessaude = {ponto(K)}; },
         {f("0762", "Sub Tipos", "Sub Tipos"), f("0763", "Estabelecimentos", K)}},
        {"ponto fora da lista nacional", [](auto& e) { e.pontos_telessaude = {ponto("7999999")}; },
         {f("0763", "Estabelecimentos", "7999999")}},
        {"ponto da lista nacional", [](auto& e) { e.pontos_telessaude = {ponto("7000001")}; }, {}},
        {"subtipo 001 em tipo 69 da esfera 04",
         [](auto& e) {
             e.tp_unid_id = "69";
             e.subtipos = {subtipo("69", "001")};
         },
         {f("0355", "Sub Tipos", "Sub Tipos")}},
        {"subtipo 001 em tipo 69 de outra esfera",
         [](auto& e) {
             e.tp_unid_id = "69";
             e.cod_esfadm = "01";
             e.subtipos = {subtipo("69", "001")};
         },
         {}},
        {"apoio 12 em tipo 22", [](auto& e) { e.srv_apoio = {apoio("01"), apoio("12")}; },
         {f("1051", "Apoio", "12-APOIO")}},
        {"apoio 12 sem tipo",
         [](auto& e) {
             e.tp_unid_id = "";
             e.srv_apoio = {apoio("12")};
         },
         {f("1051", "Apoio", "12-APOIO"), f("0123", "Tipo de Unidade ", N)}},
        {"apoio 12 em tipo 02",
         [](auto& e) {
             e.tp_unid_id = "02";
             e.srv_apoio = {apoio("12")};
         },
         {}},
        {"histórico sem razão social",
         [](auto& e) { e.historico_contratos = {historico("55666777000188", "  "), historico("66777888000199", "I")}; },
         {f("1055", "Contratos", "55666777000188")}},
        {"equipamentos",
         [](auto& e) {
             e.equipamentos = {equipamento("01", "1", "2"), equipamento("02", "2", "2"), equipamento("75", "1", "1")};
         },
         {f("0178", "Equipamento", "01-EQUIP"), f("0799", "Equipamento", "75-EQUIP")}},
        {"programa 01 nas duas gestões", [](auto& e) { e.gestoes = {gestao("01", "1"), gestao("01", "2")}; },
         {f("0134", "Gestão", "01")}},
        {"programa 02 nas duas gestões", [](auto& e) { e.gestoes = {gestao("02", "1"), gestao("02", "2")}; }, {}},
        {"gestão vazia", [](auto& e) { e.gestoes = {gestao("05", " ")}; }, {f("0315", "Gestão", "05")}},
        {"leitos sem quantidade até o primeiro existente",
         [](auto& e) {
             e.leitos = {leito("99", "1", "0", "0"), leito("99", "1", "0", "2"), leito("99", "1", "5", "0"),
                         leito("99", "1", "0", "0")};
         },
         {f("0123", L, N), f("0139", L, N), f("0123", L, N)}},
        {"leito de outro tipo na tabela nacional",
         [](auto& e) { e.leitos = {leito("01", "2", "1", "0"), leito("65", "2", "1", "0")}; },
         {f("0072", "Leitos", "01-LEITO")}},
        {"internação sem leitos em tipo 22", [](auto& e) { e.atendimentos = {atendimento("01", "02")}; },
         {f("0042", "Leitos", N), f("0043", "Atendimento", N)}},
        {"internação PUV sem leito PUV em tipo 05",
         [](auto& e) {
             e.tp_unid_id = "05";
             e.leitos = {leito("99", "1", "5", "0")};
             e.atendimentos = {atendimento("01", "01"), atendimento("01", "02")};
         },
         {f("0132", "Leitos", N)}},
        {"internação PUV com leito PUV em tipo 05",
         [](auto& e) {
             e.tp_unid_id = "05";
             e.leitos = {leito("99", "1", "5", "2")};
             e.atendimentos = {atendimento("01", "01")};
         },
         {}},
        {"ambulatório em tipo 22", [](auto& e) { e.atendimentos = {atendimento("02", "02")}; },
         {f("0046", "Ambulatório", N)}},
        {"ambulatório com instalação ambulatorial",
         [](auto& e) {
             e.inst_fisicas = {instalacao("01", "1")};
             e.atendimentos = {atendimento("02", "02")};
         },
         {}},
        {"ambulatório em tipo 05",
         [](auto& e) {
             e.tp_unid_id = "05";
             e.atendimentos = {atendimento("02", "02")};
         },
         {}},
    };
}

// ---- specialised services, providers and required equipment ---------------------------------------------
inline QList<Caso> casosServicos()
{
    const QString S = "Serviços";
    auto d = [](const QString& c) { return c + "-SERVIÇO"; };
    auto sc = [](const QString& c, const QString& k) { return "SERV:" + c + " CLASS:" + k; };
    auto com = [](TSrvEspecializado s, auto muda) {
        muda(s);
        return s;
    };
    auto blocoSemEquip = [&](const char* c, const char* k, const char* rotulo) {
        return Caso{rotulo, [c, k](auto& e) { e.srv_especializados = {servico(c, k)}; }, {f("0031", rotulo, d(c))}};
    };
    return {
        {"endereço complementar inexistente",
         [com](auto& e) { e.srv_especializados = {com(servico("131", "001"), [](auto& s) { s.Cod_EndCompl = "005"; })}; },
         {f("0393", S, d("131"))}},
        {"endereço complementar ativo",
         [com](auto& e) { e.srv_especializados = {com(servico("131", "001"), [](auto& s) { s.Cod_EndCompl = "001"; })}; },
         {}},
        {"endereço complementar desativado",
         [com](auto& e) { e.srv_especializados = {com(servico("131", "001"), [](auto& s) { s.Cod_EndCompl = "002"; })}; },
         {f("0393", S, d("131"))}},
        {"115/003 em tipo 22", [](auto& e) { e.srv_especializados = {servico("115", "003")}; }, {f("0903", S, d("115"))}},
        {"115/003 com subtipo 07/001",
         [](auto& e) {
             e.subtipos = {subtipo("07", "001")};
             e.srv_especializados = {servico("115", "003")};
         },
         {}},
        {"pares descontinuados",
         [](auto& e) {
             e.srv_especializados = {servico("135", "006"), servico("156", "001"), servico("108", "002"),
                                     servico("156", "002")};
         },
         {f("0979", S, sc("135", "006")), f("0980", S, sc("156", "001")), f("1032", S, sc("108", "002")),
          f("0981", S, sc("156", "002"))}},
        {"serviço 100 sem os CBO do conjunto", [](auto& e) { e.srv_especializados = {servico("100", "091")}; },
         {f("0172", S, N)}},
        {"serviço 100 com o segundo conjunto satisfeito", [](auto& e) { e.srv_especializados = {servico("100", "092")}; },
         {}},
        {"dois serviços 100", [](auto& e) { e.srv_especializados = {servico("100", "093"), servico("100", "093")}; },
         {f("0266", S, d("100"))}},
        {"104/004 terceirizado", [](auto& e) { e.srv_especializados = {servico("104", "004", "2")}; },
         {f("0159", S, d("104")), f("0390", S, d("104")), f("0023", S, d("104")), f("0038", S, d("104"))}},
        {"104/005 próprio e terceirizado", [](auto& e) { e.srv_especializados = {servico("104", "005", "3", "")}; },
         {f("0159", S, d("104")), f("0390", S, d("104")), f("0023", S, d("104")), f("0038", S, d("104"))}},
        {"101 terceirizado", [](auto& e) { e.srv_especializados = {servico("101", "001", "2")}; },
         {f("0159", S, d("101")), f("0390", S, d("101")), f("0345", S, d("101")), f("0022", S, d("101")),
          f("0038", S, d("101"))}},
        {"141 terceirizado", [](auto& e) { e.srv_especializados = {servico("141", "001", "2")}; },
         {f("0159", S, d("141")), f("0390", S, d("141")), f("0352", S, d("141")), f("0024", S, d("141")),
          f("0038", S, d("141"))}},
        {"102 terceirizado", [](auto& e) { e.srv_especializados = {servico("102", "001", "2")}; },
         {f("0159", S, d("102")), f("0390", S, d("102")), f("0347", S, d("102")), f("0021", S, d("102")),
          f("0038", S, d("102"))}},
        {"125 terceirizado", [](auto& e) { e.srv_especializados = {servico("125", "003", "2")}; },
         {f("0159", S, d("125")), f("0390", S, d("125")), f("0026", S, d("125")), f("0038", S, d("125"))}},
        {"três serviços 147",
         [](auto& e) { e.srv_especializados = {servico("147", "001"), servico("147", "001"), servico("147", "001")}; },
         {f("0391", S, d("147")), f("0391", S, d("147"))}},
        {"147 terceirizado", [](auto& e) { e.srv_especializados = {servico("147", "001", "2")}; },
         {f("0159", S, d("147")), f("0390", S, d("147")), f("0349", S, d("147"))}},
        {"tipos de atendimento além do ambulatório PUV",
         [](auto& e) {
             e.srv_especializados = {comAmb(servico("125", "001")), comAmb(servico("101", "001")),
                                     comAmb(servico("115", "001")), comAmb(servico("102", "001")),
                                     comAmb(servico("147", "001")), comAmb(servico("125", "005")),
                                     comAmb(servico("125", "004")), servico("125", "001")};
         },
         {f("0155", S, d("125")), f("0346", S, d("101")), f("0358", S, d("115")), f("0348", S, d("102")),
          f("0350", S, d("147")), f("0338", S, d("125")), f("0336", S, d("125"))}},
        {"subtipo 72001 com serviço hospitalar",
         [](auto& e) {
             e.subtipos = {subtipo("72", "001")};
             e.srv_especializados = {comAmb(servico("131", "001")), servico("131", "001")};
         },
         {f("0458", S, N)}},
        {"qualificações 2704 a 2710 com 103/001",
         [](auto& e) {
             for (const char* h : {"2704", "2705", "2706", "2707", "2708", "2709", "2710"})
                 e.habilitacoes << habilitacao(h);
             e.srv_especializados = {servico("103", "001")};
         },
         {f("0792", S, d("103")), f("0807", S, d("103")), f("0808", S, d("103")), f("0809", S, d("103")),
          f("0810", S, d("103")), f("0797", S, d("103")), f("0798", S, d("103"))}},
        {"qualificação 2704 com 103/002 e 103/001",
         [](auto& e) {
             e.habilitacoes = {habilitacao("2704")};
             e.srv_especializados = {servico("103", "002"), servico("103", "001")};
         },
         {f("0792", S, d("103"))}},
        {"125/002 com atendimento", [](auto& e) { e.srv_especializados = {servico("125", "002")}; },
         {f("0143", S, d("125"))}},
        {"sem classificação", [](auto& e) { e.srv_especializados = {servico("131", " ")}; }, {f("0001", S, d("131"))}},
        {"par desconhecido", [](auto& e) { e.srv_especializados = {servico("131", "077")}; }, {f("0003", S, d("131"))}},
        {"sem característica com atendimento", [](auto& e) { e.srv_especializados = {servico("131", "001", "")}; },
         {f("0004", S, d("131"))}},
        {"130/001 sem dados de diálise", [](auto& e) { e.srv_especializados = {servico("130", "001")}; },
         {f("0027", S, d("130"))}},
        {"130/001 com dados de diálise",
         [](auto& e) {
             e.lInfoDialise = true;
             e.dialise.cpf_neuro = e.dialise.cpf_direto = "52998224725";
             e.srv_especializados = {servico("130", "001")};
         },
         {}},
        {"tipo 50 com 141 e 130",
         [](auto& e) {
             e.tp_unid_id = "50";
             e.lInfoDialise = true;
             e.dialise.cpf_neuro = e.dialise.cpf_direto = "52998224725";
             e.srv_especializados = {servico("141", "001"), servico("130", "001")};
         },
         {f("1045", "Tipo", N)}},
        {"tipo 50 só com 141",
         [](auto& e) {
             e.tp_unid_id = "50";
             e.srv_especializados = {servico("141", "001")};
         },
         {}},
        {"tipo 50 sem serviço", [](auto& e) { e.tp_unid_id = "50"; }, {f("1045", "Tipo", N)}},
        // Providers.
        {"prestador é o próprio estabelecimento", [](auto& e) { e.srv_especializados = {servico("131", "001", "1", K)}; },
         {f("0459", S, d("131")), f("0462", S, d("131"))}},
        {"serviço próprio sem NAO INFORMADO", [](auto& e) { e.srv_especializados = {servico("131", "001", "1", "")}; },
         {f("0462", S, d("131"))}},
        // An establishment without its register code yet: an empty provider
        // code is no code equal to its own.
        {"sem código próprio, serviço próprio sem prestador",
         [](auto& e) {
             e.kuve.clear();
             e.srv_especializados = {servico("131", "001", "1", "")};
         },
         {f("0462", S, d("131"))}},
        {"sem código próprio, terceirizado sem prestador",
         [](auto& e) {
             e.kuve.clear();
             e.srv_especializados = {servico("131", "001", "2", "")};
         },
         {f("0159", S, d("131")), f("0390", S, d("131"))}},
        {"terceiro que não realiza o par", [](auto& e) { e.srv_especializados = {servico("131", "001", "2", P1)}; },
         {f("0441", S, sc("131", "001"))}},
        {"terceiro que oferece o par sem o equipamento",
         [](auto& e) { e.srv_especializados = {servico("121", "002", "2", P1)}; }, {f("0552", S, "121/002")}},
        {"terceiro que oferece o par com o equipamento",
         [](auto& e) { e.srv_especializados = {servico("121", "002", "2", P2)}; }, {}},
        {"terceiro com CNPJ válido", [](auto& e) { e.srv_especializados = {servico("131", "001", "2", "11222333000181")}; },
         {f("0159", S, d("131")), f("0390", S, d("131"))}},
        {"terceiro com CNPJ inválido",
         [](auto& e) { e.srv_especializados = {servico("131", "001", "2", "11222333000100")}; },
         {f("0159", S, d("131")), f("0390", S, d("131")), f("0040", S, d("131"))}},
        {"terceiro com CPF inválido", [](auto& e) { e.srv_especializados = {servico("131", "001", "2", "52998224700")}; },
         {f("0159", S, d("131")), f("0390", S, d("131")), f("0040", S, d("131"))}},
        {"terceiro com código de tamanho estranho",
         [](auto& e) { e.srv_especializados = {servico("131", "001", "2", "12345")}; },
         {f("0159", S, d("131")), f("0390", S, d("131")), f("0041", S, d("131"))}},
        {"terceiro com dígito do código errado",
         [](auto& e) { e.srv_especializados = {servico("131", "001", "2", kuveInvalido("730000"))}; },
         {f("0441", S, sc("131", "001")), f("0390", S, d("131")), f("0041", S, d("131"))}},
        // Required equipment of own services.
        blocoSemEquip("121", "003", "Tomografia"),
        {"tomografia com equipamento sem quantidade",
         [](auto& e) {
             e.equipamentos = {equipamento("11", "0", "0")};
             e.srv_especializados = {servico("121", "003")};
         },
         {f("0031", "Tomografia", d("121"))}},
        {"tomografia com equipamento",
         [](auto& e) {
             e.equipamentos = {equipamento("11", "1", "0")};
             e.srv_especializados = {servico("121", "003")};
         },
         {}},
        blocoSemEquip("122", "004", "EletroEncef"),
        blocoSemEquip("121", "001", "Radio"),
        blocoSemEquip("122", "001", "EletroCardio"),
        blocoSemEquip("121", "004", "Falta Equip. Resson"),
        blocoSemEquip("114", "001", "Falta Equip. Equipo"),
        blocoSemEquip("121", "002", "UltraSom"),
        blocoSemEquip("121", "012", "Mamograf"),
        {"raio X com equipamento do grupo",
         [](auto& e) {
             e.equipamentos = {equipamento("07", "2", "1")};
             e.srv_especializados = {servico("121", "001")};
         },
         {}},
        {"122/008 PUV isento", [](auto& e) { e.srv_especializados = {servico("122", "008")}; }, {}},
        {"mamografia com equipamento alternativo",
         [](auto& e) {
             e.equipamentos = {equipamento("17", "1", "1")};
             e.srv_especializados = {servico("121", "012")};
         },
         {}},
    };
}

// ---- mobile units, incentives, contracts, therapeutic residences ----------------------------------------
inline QList<Caso> casosUnidadesMoveis()
{
    const QString R = "Residência";
    const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
    const QString ontem = QDate::currentDate().addDays(-1).toString("dd/MM/yyyy");
    return {
        {"tipo 42 com 103/012 sem prefixo de aeronave",
         [](auto& e) {
             e.tp_unid_id = "42";
             e.srv_especializados = {servico("103", "012")};
             e.unidades_dolk = {dolk("ABC1234")};
         },
         {f("0976", "DOLK", N)}},
        {"tipo 42 com 103/012 e aeronave",
         [](auto& e) {
             e.tp_unid_id = "42";
             e.srv_especializados = {servico("103", "012")};
             e.unidades_dolk = {dolk("ABC1234")};
             e.unidades_dolk[0].co_prefixo_aeronave = "PT-ABC";
         },
         {}},
        {"tipo 42 com 103/011 sem embarcação",
         [](auto& e) {
             e.tp_unid_id = "42";
             e.srv_especializados = {servico("103", "011")};
             e.unidades_dolk = {dolk("ABC1234")};
         },
         {f("0977", "DOLK", N)}},
        {"central sem base", [](auto& e) { e.unidades_dolk = {dolk("ABC1234", "3550300000009", "9")}; },
         {f("0833", "DOLK", "ABC1234")}},
        {"central de outro estado", [](auto& e) { e.unidades_dolk = {dolk("ABC1234", "3300000000001", "1")}; },
         {f("0802", "DOLK", "ABC1234")}},
        {"central de outro município", [](auto& e) { e.unidades_dolk = {dolk("ABC1234", "3509500000001", "1")}; },
         {f("0803", "DOLK", "ABC1234")}},
        {"central do município", [](auto& e) { e.unidades_dolk = {dolk("ABC1234", "3550300000002", "1")}; }, {}},
        {"unidade desativada",
         [](auto& e) {
             e.unidades_dolk = {dolk("ABC1234", "3550300000009", "9")};
             e.unidades_dolk[0].data_desativ = "01/01/2014";
         },
         {}},
        {"incentivos com vigência anterior ao fim",
         [](auto& e) {
             e.incentivos_nao_redes = {incentivo("8101", "01/2014", "12/2014", "201406"),
                                       incentivo("8102", "01/2014", "12/2014", "201412")};
             e.incentivos_redes = {incentivo("8201", "01/2014", "12/2014", "201411")};
         },
         {f("1035", "Incentivo", "INCENTIVO 8101"), f("1035", "Incentivo", "INCENTIVO 8201")}},
        {"contrato vigente até hoje sem atendimento PUV", [hoje](auto& e) { e.contratos = {contrato("C1", hoje)}; },
         {f("0472", "Contrato", "Contrato:C1")}},
        {"contrato vencido ontem", [ontem](auto& e) { e.contratos = {contrato("C1", ontem)}; }, {}},
        {"contrato vigente com atendimento PUV",
         [hoje](auto& e) {
             e.atendimentos = {atendimento("03", "01")};
             e.contratos = {contrato("C1", hoje)};
         },
         {}},
        {"residência sem tipo ativada em 22/08/2012",
         [](auto& e) {
             e.res_terapeuticas = {residencia("1", "", "22/08/2012")};
             e.prof_res_terap = {cuidadorDe("1")};
         },
         {f("0878", R, N)}},
        {"residência sem tipo ativada em 21/08/2012",
         [](auto& e) {
             e.res_terapeuticas = {residencia("1", " ", "21/08/2012")};
             e.prof_res_terap = {cuidadorDe("1")};
         },
         {}},
        {"residência sem cartão do responsável",
         [](auto& e) {
             e.res_terapeuticas = {residencia("1", "0")};
             e.res_terapeuticas[0].cod_jux = " ";
             e.prof_res_terap = {cuidadorDe("1")};
         },
         {f("0881", R, N)}},
        {"tipo 0 acima de 8 vagas com incentivo 8226",
         [](auto& e) {
             e.incentivos_redes = {incentivo("8226", "01/2014", "12/2014")};
             e.res_terapeuticas = {residencia("1", "0", "01/01/2013", "5", "4"), residencia("2", "0")};
             e.prof_res_terap = {cuidadorDe("1"), cuidadorDe("2")};
         },
         {f("0874", R, N)}},
        {"incentivo 8226 que começa na competência",
         [](auto& e) {
             e.incentivos_redes = {incentivo("8226", "08/2014", "12/2014")};
             e.res_terapeuticas = {residencia("1", "0", "01/01/2013", "5", "4")};
             e.prof_res_terap = {cuidadorDe("1")};
         },
         {}},
        {"tipo 1 acima de 10 vagas com incentivo 8227",
         [](auto& e) {
             e.incentivos_redes = {incentivo("8227", "01/2014", "12/2014")};
             e.res_terapeuticas = {residencia("1", "1", "01/01/2013", "6", "5")};
             e.prof_res_terap = {cuidadorDe("1")};
         },
         {f("0875", R, N)}},
        {"residência sem cuidador",
         [](auto& e) {
             e.res_terapeuticas = {residencia("1", "0"), residencia("2", "0")};
             e.res_terapeuticas[1].dt_desativacao = "01/01/2014";
             e.prof_res_terap = {cuidadorDe("2")};
         },
         {f("0277", "TIPO DE ESTAB.", N)}},
    };
}

// ---- shelter units, psychosocial care, residential regime ------------------------------------------------
inline QList<Caso> casosAcolhimento()
{
    const QString A = "Unid Acolhim.";
    const QString R = "Reg. Res.";
    return {
        {"unidade regional coberta só por outra",
         [](auto& e) {
             e.unidades_acolhimento = {acolhimento("1", "0", "10"), acolhimento("2", "0", "10")};
             e.unidades_acolhimento[0].st_unidade_regional = "S";
             e.unid_regionais_acol = {regionalAcol("2", "355030"), regionalAcol("1", " ")};
         },
         {f("0896", A, "UA 1")}},
        {"unidade regional coberta",
         [](auto& e) {
             e.unidades_acolhimento = {acolhimento("1", "0", "10")};
             e.unidades_acolhimento[0].st_unidade_regional = "S";
             e.unid_regionais_acol = {regionalAcol("1", "355030")};
         },
         {}},
        {"vagas de adultos",
         [](auto& e) {
             e.unidades_acolhimento = {acolhimento("1", "0", "16"), acolhimento("2", "0", "0"),
                                       acolhimento("3", "0", "15")};
         },
         {f("0888", A, "UA 1"), f("0888", A, "UA 2")}},
        {"vagas infantojuvenis",
         [](auto& e) { e.unidades_acolhimento = {acolhimento("1", "1", "11"), acolhimento("2", "1", "10")}; },
         {f("0889", A, "UA 1")}},
        {"coordenador incompleto",
         [](auto& e) {
             e.unidades_acolhimento = {acolhimento("1", "0", "10")};
             e.unidades_acolhimento[0].no_email = " ";
         },
         {f("0894", A, "UA 1")}},
        {"referência fora da lista da competência",
         [](auto& e) {
             e.unidades_acolhimento = {acolhimento("1", "0", "10")};
             e.unidades_acolhimento[0].co_kuve_referencia = "7000001";
         },
         {f("0895", "Serviços", "UA 1")}},
        {"unidade desativada",
         [](auto& e) {
             e.unidades_acolhimento = {acolhimento("1", "0", "99")};
             e.unidades_acolhimento[0].dt_desativacao = "01/01/2014";
         },
         {}},
        {"vagas noturnas sem leito 84",
         [](auto& e) {
             e.tp_unid_id = "70";
             e.atencao_psicossocial = {psicossocial("5")};
         },
         {f("0900", A, N)}},
        {"vagas noturnas iguais aos leitos 84",
         [](auto& e) {
             e.tp_unid_id = "70";
             e.leitos = {leito("84", "1", "5", "5")};
             e.atencao_psicossocial = {psicossocial("5")};
         },
         {}},
        {"atenção psicossocial fora do tipo 70", [](auto& e) { e.atencao_psicossocial = {psicossocial("0")}; },
         {f("0898", A, N)}},
        {"coordenação psicossocial incompleta",
         [](auto& e) {
             e.tp_unid_id = "70";
             e.atencao_psicossocial = {psicossocial("0")};
             e.atencao_psicossocial[0].cg_horas = "";
         },
         {f("0897", A, N)}},
        {"módulo regional sem municípios",
         [](auto& e) {
             e.regime_residencial = {modulo("0", "10")};
             e.regime_residencial[0].st_unidade_regional = "S";
         },
         {f("0910", R, "COORD")}},
        {"vagas dos módulos",
         [](auto& e) {
             e.regime_residencial = {modulo("0", "16"), modulo("1", "16"), modulo("0", "15"), modulo("1", "31"),
                                     modulo("0", "0")};
         },
         {f("0914", R, "COORD"), f("0914", R, "COORD"), f("0914", R, "COORD")}},
        {"coordenadores incompletos",
         [](auto& e) {
             e.regime_residencial = {modulo("0", "10")};
             e.regime_residencial[0].Telefone = "";
             e.regime_residencial[0].ch_total_caps_ref = "";
         },
         {f("0907", R, N), f("0908", R, N)}},
        {"referências fora da lista da competência",
         [](auto& e) {
             e.regime_residencial = {modulo("0", "10")};
             e.regime_residencial[0].co_kuve_hosp_geral_ref = "7000003";
             e.regime_residencial[0].co_kuve_unid_basica_ref = "";
             e.regime_residencial[0].co_kuve_caps_ref = "7000001";
         },
         {f("0909", "Serviços", "COORD"), f("0915", "Serviços", "COORD"), f("0916", "Serviços", "COORD")}},
        {"módulo desativado",
         [](auto& e) {
             e.regime_residencial = {modulo("0", "99")};
             e.regime_residencial[0].dt_desativacao = "01/01/2014";
         },
         {}},
    };
}

}  // namespace regrastest
