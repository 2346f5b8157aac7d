// The specialised-service loop: per service its marks, the rules on
// classification, characteristic and care type, and the provider and
// required-equipment rules, in one fixed order of steps.
#include "consistency/dm_consist.h"
#include "consistency/funcoes_consist.h"
#include "consistency/rules/secoes_regras.h"
#include "foundation/check_digits.h"

namespace consiste {

namespace {

using M = MarcasServicos;

// Marks of a service code (any classification, `classe` null) or of a pair.
struct MarcaPar {
    // A pointer to member lets one table row name any flag of MarcasServicos; marcas applies it to
    // the rc.serv object with `m.*(p.marca)`.
    bool M::*marca;
    const char* servico;
    const char* classe;
};

// Rows are independent and the scan does not stop at a match, so one service may set several
// flags: 140/001 sets both lServ140 and lServ140_001. A new simple mark needs just a row here,
// while marks with further conditions are set in marcas or servico.
const MarcaPar kMarcasPar[] = {
    {&M::lServ143, "143", nullptr},     {&M::lServ140, "140", nullptr},     {&M::lServ141, "141", nullptr},
    {&M::lServ160, "160", nullptr},     {&M::lServ166, "166", nullptr},     {&M::lServ167, "167", nullptr},
    {&M::lServ101_001, "101", "001"},   {&M::lServ101_002, "101", "002"},   {&M::lServ101_003, "101", "003"},
    {&M::lServ101_004, "101", "004"},   {&M::lServ101_005, "101", "005"},   {&M::lServ101_006, "101", "006"},
    {&M::lServ101_007, "101", "007"},   {&M::lServ101_008, "101", "008"},   {&M::lServ101_009, "101", "009"},
    {&M::lServ101_010, "101", "010"},   {&M::lServ101_012, "101", "012"},   {&M::lServ101_013, "101", "013"},
    {&M::lServ101_014, "101", "014"},   {&M::lServ102_001, "102", "001"},   {&M::lServ102_002, "102", "002"},
    {&M::lServ102_003, "102", "003"},   {&M::lServ103_004, "103", "004"},   {&M::lServ103_005, "103", "005"},
    {&M::lServ103_009, "103", "009"},   {&M::lServ103_011, "103", "011"},   {&M::lServ103_012, "103", "012"},
    {&M::lServ104_003, "104", "003"},   {&M::lServ108_003, "108", "003"},   {&M::lServ112_005, "112", "005"},
    {&M::lServ113_003, "113", "003"},   {&M::lServ113_004, "113", "004"},   {&M::lServ113_005, "113", "005"},
    {&M::lServ115_001, "115", "001"},   {&M::lServ115_004, "115", "004"},   {&M::lServ115_005, "115", "005"},
    {&M::lServ115_006, "115", "006"},   {&M::lServ115_007, "115", "007"},   {&M::lServ115_008, "115", "008"},
    {&M::lServ122_006, "122", "006"},   {&M::lServ123_007, "123", "007"},   {&M::lServ123_012, "123", "012"},
    {&M::lServ125_001, "125", "001"},   {&M::lServ125_004, "125", "004"},   {&M::lServ125_005, "125", "005"},
    {&M::lServ131_004, "131", "004"},   {&M::lServ135_003, "135", "003"},   {&M::lServ135_006, "135", "006"},
    {&M::lServ135_007, "135", "007"},   {&M::lServ135_008, "135", "008"},   {&M::lServ135_009, "135", "009"},
    {&M::lServ140_001, "140", "001"},   {&M::lServ140_002, "140", "002"},   {&M::lServ140_003, "140", "003"},
    {&M::lServ140_004, "140", "004"},   {&M::lServ141_002, "141", "002"},   {&M::lServ147_001, "147", "001"},
    {&M::lServ147_002, "147", "002"},   {&M::lServ147_003, "147", "003"},   {&M::lServ147_004, "147", "004"},
    {&M::lServ149_015, "149", "015"},
    {&M::lServ152_002, "152", "002"},   {&M::lServ159_001, "159", "001"},   {&M::lServ159_002, "159", "002"},
    {&M::lServ161_001, "161", "001"},   {&M::lServ161_002, "161", "002"},   {&M::lServ161_003, "161", "003"},
    {&M::lServ165_001, "165", "001"},   {&M::lServ168_001, "168", "001"},   {&M::lServ168_002, "168", "002"},
};

bool par(const TSrvEspecializado& s, const char* servico, const char* classe)
{
    // Codes are compared as text, so leading zeros count: class "1" does not match "001".
    return s.codservico == QLatin1String(servico) && s.cod_class == QLatin1String(classe);
}

bool proprioOuAmbos(const TSrvEspecializado& s)
{
    // Value "3" satisfies both this test and terceirizado, so such a service goes through the
    // rules for own and for outsourced services. An empty characteristic satisfies neither.
    return s.cod_caract == "1" || s.cod_caract == "3";
}

bool terceirizado(const TSrvEspecializado& s)
{
    return s.cod_caract == "2" || s.cod_caract == "3";
}

bool puv(const TSrvEspecializado& s)
{
    // Either flag is enough here, whereas soAmbulatorioPuv demands d_ambpuv and rejects the other
    // three.
    return s.d_ambpuv == "1" || s.d_hosppuv == "1";
}

bool soAmbulatorioPuv(const TSrvEspecializado& s)
{
    // The excluded flags are compared with "1", so an empty field or "0" counts as not set. With
    // d_ambpuv and d_hosppuv both "1" the result is false, and step 14 then reports the restricted
    // services.
    return s.d_ambpuv == "1" && s.d_amb != "1" && s.d_hosp != "1" && s.d_hosppuv != "1";
}

QString servClasse(const TSrvEspecializado& s)
{
    return "SERV:" + s.codservico + " CLASS:" + s.cod_class;
}

bool grupoA(const TSrvEspecializado& s)
{
    const QString& c = s.codservico;
    const QString& k = s.cod_class;
    // Each service with a list of classes returns from its own branch, so 104/007 is false at
    // once. At the end, 113 belongs whatever its class, and 125 just with class 001.
    if (c == "104")
        return QStringList{"001", "002", "003", "004", "005", "006"}.contains(k);
    if (c == "141")
        return QStringList{"001", "002", "003"}.contains(k);
    if (c == "123")
        return QStringList{"001", "002", "004", "007", "009", "012"}.contains(k);
    return c == "113" || (c == "125" && k == "001");
}

// Marks derived from each service entry; no rule of the loop reads them,
// the later sections do.
void marcas(ContextoRegras& rc, const TSrvEspecializado& s)
{
    // Marks are set to true and never cleared here, so they accumulate over all the services of
    // the establishment. Clearing one for a service that does not match would erase what an
    // earlier entry established.
    auto& m = rc.serv;
    // The null test on `classe` has to come before the comparison: a row without a class matches
    // on the service code alone.
    for (const MarcaPar& p : kMarcasPar)
        if (s.codservico == QLatin1String(p.servico) && (!p.classe || s.cod_class == QLatin1String(p.classe)))
            m.*(p.marca) = true;
    const QString& c = s.codservico;
    const QString& k = s.cod_class;
    if (c == "142" && s.cod_caract == "1")
        m.lServ142Proprio = true;
    // The two marks describe the whole list and do not exclude each other: an establishment with
    // 104/001 and 101/001 ends with both true. The other pairs of marks set by an else below
    // behave the same way.
    if (grupoA(s))
        m.lServGrupoA = true;
    else
        m.lServForaGrupoA = true;
    if (par(s, "149", "015")) {
        if (puv(s))
            m.lServ149_015Puv = true;
        else
            m.lServ149_015NaoPuv = true;
        if (terceirizado(s))
            m.lServ149_015Terceiro = true;
    }
    if (c == "165" && Ocorre(k, "002-003-004-005"))
        m.lServ165Cls002a005 = true;
    if (c == "141" && Ocorre(k, "001-002-003"))
        m.lServ141Cls001a003 = true;
    else
        m.lServForaDe141Cls001a003 = true;
    if (c == "104" && Ocorre(k, "001-002-005"))
        m.lServ104Cls001_002_005 = true;
    else
        m.lServForaDe104Cls001_002_005 = true;
    // The range test compares text, which follows numeric order because the classes have three
    // digits: "009" lies inside, "014" outside, and an empty class sorts before "001".
    if (c == "149" && k >= "001" && k <= "013" && puv(s))
        m.lServ149Cls001a013Puv = true;
    if (par(s, "168", "002") && proprioOuAmbos(s))
        m.lServ168_002Proprio = true;
    if (c == "107" && QStringList{"001", "002", "003", "007"}.contains(k))
        m.lServ107Grupo = true;
    if (c == "123" && QStringList{"001", "002", "003", "004", "005", "006", "009"}.contains(k))
        m.lServ123Grupo = true;
    if (par(s, "130", "001") && s.d_ambpuv == "1" && proprioOuAmbos(s))
        m.lServ130_001AmbPuvProprio = true;
    if (proprioOuAmbos(s)) {
        if (par(s, "130", "001"))
            m.lServ130_001Proprio = true;
        if (c == "132" || k == "005")
            m.lServ132ou005Proprio = true;
    }
    if ((par(s, "141", "001") || par(s, "141", "002")) && puv(s))
        m.lServ141PuvCls001ou002 = true;
}

// Step 8: the provider's code against the establishment and the provider lists.
void prestadorTodos(ContextoRegras& rc, const TSrvEspecializado& s)
{
    // An establishment without its register code yet and a service without
    // a provider's code have no codes to be equal: the empty provider is
    // reported by 0462 or 0159.
    if (!s.cnpjcpf.trimmed().isEmpty() && s.cnpjcpf == rc.estab.kuve)
        rc.critica("Serviços", "0459", s.dsServico);
    // Takes nine characters from index 4, so a text such as "NAO INFORMADO" passes. Anything else
    // on an own service is reported, including an empty code, for which mid returns an empty
    // string.
    if (s.cod_caract == "1" && s.cnpjcpf.mid(4, 9) != "INFORMADO")
        rc.critica("Serviços", "0462", s.dsServico);
    // Seven characters is the length that equipamentosExigidos also checks as a register code. A
    // provider given by a CNPJ of 14 or a CPF of 11 characters skips this lookup.
    if (s.cnpjcpf.trimmed().size() == 7) {
        const bool realiza = Consulta(rc, SeFalhar::Para, {}, [&] {
            return rc.consultas.TerceiroRealizaServico(s.cnpjcpf, s.codservico, s.cod_class);
        });
        if (!realiza)
            rc.critica("Serviços", "0441", servClasse(s));
    }
}

// Step 10: an outsourced service's provider.
void prestadorTerceiro(ContextoRegras& rc, const TSrvEspecializado& s)
{
    // Stricter than the length switch in equipamentosExigidos: an outsourced provider identified
    // by a 14-digit CNPJ gets 0159 here even if its check digits are right there.
    if (s.cnpjcpf.size() != 7) {
        rc.critica("Serviços", "0159", s.dsServico);
    } else if (Ocorre(s.codservico, "114-121-122")) {
        const bool proprio = Consulta(rc, SeFalhar::Para, {}, [&] {
            return rc.consultas.TerceiroOfereceProprio(s.cnpjcpf, s.codservico, s.cod_class);
        });
        // The equipment is demanded from the provider just when the query says it offers the
        // service as its own; otherwise 0552 cannot arise.
        if (proprio) {
            // For 122/002 and 122/007 the establishment's own code joins the provider's in the
            // equipment query; for the other classes the provider's code stands alone.
            QStringList kuves = {s.cnpjcpf};
            if (par(s, "122", "002") || par(s, "122", "007"))
                kuves << rc.estab.kuve;
            const QStringList exigidos = TdmConsist::SqlEquipamentoExigido(s.codservico, s.cod_class);
            // An empty list means that nothing is required for this pair, so neither the query nor
            // the finding applies.
            if (!exigidos.isEmpty()) {
                const bool temEquip = Consulta(rc, SeFalhar::Para, {}, [&] {
                    return rc.consultas.EquipamentoEmUso(kuves, exigidos);
                });
                if (!temEquip)
                    rc.critica("Serviços", "0552", s.codservico + "/" + s.cod_class);
            }
        }
    }
    // Runs after both branches above, so a provider with a code of the wrong length can receive
    // 0159 and 0390 for the same service.
    const bool naLista = Consulta(rc, SeFalhar::Para, "Não Abriu lmorv057",
                                  [&] { return rc.consultas.EstabelecimentoNaCompetencia(s.cnpjcpf); });
    if (!naLista)
        rc.critica("Serviços", "0390", s.dsServico);
}

// Step 11: the occupations a service "100" of the classification needs.
void regra0172(ContextoRegras& rc, const TSrvEspecializado& s)
{
    auto& t = rc.trabServ;
    // The threshold depends on the class and feeds the occupation query below, so it must be set
    // first: 3 for 001 and 002, 19 for 003 and 004.
    if (s.cod_class == "001" || s.cod_class == "002")
        t.limiarHoras0172 = 3;
    else if (s.cod_class == "003" || s.cod_class == "004")
        t.limiarHoras0172 = 19;
    const QStringList cbos = Consulta(rc, SeFalhar::Segue, "Não abriu Tabela de CBO para classificação 183", [&] {
        return rc.consultas.CbosComHorasAmbAcima(t.limiarHoras0172, rc.estab.unidade_id);
    });
    const int conjuntos = Consulta(rc, SeFalhar::Segue, "Problemas na NMORV041",
                                   [&] { return rc.consultas.ConjuntosServico100(s.cod_class); });
    // The sets are alternatives, and one complete set is enough. If set 1 needs A and B but the
    // unit has just A and C, it fails; if set 2 needs C alone, it succeeds, the loop stops and
    // 0172 is not raised.
    for (int n = 1; n <= conjuntos; ++n) {
        // Set again for each set, because a failed set leaves it false. It stays true unless a
        // required occupation is missing, so a set with no occupations counts as satisfied.
        t.satisfeita0172 = true;
        const QStringList exigidos = Consulta(rc, SeFalhar::Segue, "Problemas na Abertuta analítica da nmorv041",
                                              [&] { return rc.consultas.CbosDoConjunto100(n, s.cod_class); });
        for (const QString& c : exigidos)
            if (!cbos.contains(c))
                t.satisfeita0172 = false;
        if (t.satisfeita0172)
            break;
    }
    if (!t.satisfeita0172)
        rc.critica("Serviços", "0172", rc.nome());
}

// Step 20: required equipment of own services, then the provider's code of
// outsourced ones.
void equipamentosExigidos(ContextoRegras& rc, const TSrvEspecializado& s)
{
    // `aplica` decides whether the check runs for this service. `isento` acts later: the check
    // still runs, but its finding is withheld.
    struct Bloco {
        bool aplica;
        const char* equipamento;
        bool modoGrupo, modoServ121;
        const char* classe;
        const char* rotulo;
        bool isento;
    };
    const QString& c = s.codservico;
    const QString& k = s.cod_class;
    const bool proprio = s.cod_caract == "1";
    auto bloco = [&](const Bloco& b) {
        // Just characteristic "1" is checked for equipment. A service with "3" skips the blocks,
        // yet goes on to the provider rules at the end of this method.
        if (!proprio || !b.aplica)
            return;
        // The starting values presume that the equipment is missing: if the check leaves them
        // untouched, 0031 is raised. They are declared inside the lambda so that no block inherits
        // the result of the one before.
        bool semEquipamento = true, semQuantidade = false, semEquipamentoPuv = false;
        VerificaEquipamentoServico(s.d_ambpuv, s.d_hosppuv, c, s.cod_caract, b.equipamento, rc.estab.unidade_id,
                                   b.classe, b.modoServ121, b.modoGrupo, rc.estab, semEquipamento, semQuantidade,
                                   semEquipamentoPuv);
        if (!b.isento && (semEquipamento || semQuantidade))
            rc.critica(b.rotulo, "0031", s.dsServico);
    };
    // Class 008 is exempt when puv holds, class 004 is not: 122/004 without its equipment is
    // reported even with d_ambpuv "1".
    bloco({c == "122" && Ocorre(k, "004-008"), "42", false, false, "", "EletroEncef", Ocorre(k, "008") && puv(s)});
    bloco({par(s, "121", "001"), "04", true, false, "001", "Radio", false});
    // This mark does not depend on the characteristic, so it stands outside the blocks and is also
    // set for outsourced services.
    if (Ocorre(c, "121-122-123-128-131-140-143-145-146") && k == "000")
        rc.serv.lServClasse000 = true;
    bloco({c == "122" && Ocorre(k, "001-003-005-007"), "41", false, false, "", "EletroCardio",
           Ocorre(k, "005-007") && puv(s)});
    bloco({par(s, "121", "004"), "12", false, false, "004", "Falta Equip. Resson", false});
    bloco({c == "114", "80", false, false, "", "Falta Equip. Equipo", false});
    bloco({par(s, "121", "003"), "11", false, false, "003", "Tomografia", false});
    bloco({par(s, "121", "002"), "13", false, true, "002", "UltraSom", false});
    // Both classes are checked with class argument "012"; 013 differs just by its exemption when
    // puv holds.
    bloco({c == "121" && Ocorre(k, "012-013"), "02", false, true, "012", "Mamograf", Ocorre(k, "013") && puv(s)});

    // From here on the rules concern characteristics "2" and "3". A service with "1" or an empty
    // characteristic ends here.
    if (!terceirizado(s))
        return;
    // Raised whatever the provider's code is. For 101, 102 and 141 it comes on top of the step 12
    // finding, so an outsourced 101 receives both 0345 and 0038.
    if (QStringList{"102", "101", "125", "104", "103", "112", "100", "141"}.contains(c))
        rc.critica("Serviços", "0038", s.dsServico);
    const QString doc = s.cnpjcpf.trimmed();
    // The trimmed length decides which kind of code is validated. An empty code is passed over
    // because prestadorTerceiro has already reported it with 0159; a length outside the cases,
    // such as 10, goes straight to 0041.
    switch (doc.size()) {
    case 0:
        break;
    case 14:
        if (!ValidaCNPJConsist(doc))
            rc.critica("Serviços", "0040", s.dsServico);
        break;
    case 11:
        if (!ValidaCPFConsist(doc))
            rc.critica("Serviços", "0040", s.dsServico);
        break;
    case 7:
        if (!ValidaCodigoKuve(doc))
            rc.critica("Serviços", "0041", s.dsServico);
        break;
    default:
        rc.critica("Serviços", "0041", s.dsServico);
    }
}

// Findings do not end the sequence, so one service can collect several, raised in step order. Some
// steps read and then update state in rc.serv and rc.trabServ, which makes the order of the
// entries matter too.
void servico(ContextoRegras& rc, const TSrvEspecializado& s)
{
    auto& m = rc.serv;
    auto& t = rc.trabServ;
    const QString& c = s.codservico;
    const QString& k = s.cod_class;
    const QString& desc = s.dsServico;
    const QString tipo = rc.estab.tp_unid_id;
    // Wider than terceirizado, since an empty characteristic counts as not own. A 101 without a
    // characteristic gets 0345 in step 12 but skips the provider rules of step 10.
    const bool naoProprio = s.cod_caract != "1";

    // 1-2
    rc.presenca.lTemSrvEspecializado = true;
    rc.passo();
    ContextoRegras::processaEventos();
    const QString end = s.Cod_EndCompl.trimmed();
    // "0" and "999" need no lookup. An empty value is neither of them, so it is looked up like a
    // real address code.
    if (end != "0" && end != "999") {
        const bool ativo = Consulta(rc, SeFalhar::Repassa, {},
                                    [&] { return rc.consultas.EnderecoComplementarAtivo(s.Cod_EndCompl); });
        if (!ativo)
            rc.critica("Serviços", "0393", desc);
    }
    // 3-7
    marcas(rc, s);
    // Service 115/003 is accepted if any one of the three holds: type 05, subtype 07001 or subtype
    // 07005.
    if (par(s, "115", "003") && tipo != "05" && rc.valores.tipoSubtipo != "07001" &&
        rc.valores.tipoSubtipo != "07005")
        rc.critica("Serviços", "0903", desc);
    // For this pair and the three after it, the mere presence of the service is the finding;
    // neither characteristic nor care type matters.
    if (par(s, "135", "006"))
        rc.critica("Serviços", "0979", servClasse(s));
    if (par(s, "156", "001"))
        rc.critica("Serviços", "0980", servClasse(s));
    if (par(s, "108", "002"))
        rc.critica("Serviços", "1032", servClasse(s));
    if (par(s, "156", "002"))
        rc.critica("Serviços", "0981", servClasse(s));
    // 8-10
    prestadorTodos(rc, s);
    if (terceirizado(s))
        prestadorTerceiro(rc, s);
    // 11
    if (c == "100")
        regra0172(rc, s);
    // 12
    if (par(s, "104", "004") && naoProprio)
        rc.critica("Serviços", "0023", desc);
    if (par(s, "104", "005") && naoProprio)
        rc.critica("Serviços", "0023", desc);
    if (c == "101" && naoProprio)
        rc.critica("Serviços", "0345", desc);
    if (c == "141" && naoProprio)
        rc.critica("Serviços", "0352", desc);
    if (c == "102" && naoProprio)
        rc.critica("Serviços", "0347", desc);
    // 13
    if (c == "147") {
        m.lServ147 = true;
        ++t.qtServ147;
        // The counter covers the whole list and is raised before the test, so the first 147 passes
        // and each later one is reported: three entries give two findings.
        if (t.qtServ147 > 1)
            rc.critica("Serviços", "0391", desc);
        if (naoProprio)
            rc.critica("Serviços", "0349", desc);
    }
    // 14
    if (!soAmbulatorioPuv(s)) {
        if (par(s, "125", "001"))
            rc.critica("Serviços", "0155", desc);
        if (c == "101")
            rc.critica("Serviços", "0346", desc);
        if (par(s, "115", "001"))
            rc.critica("Serviços", "0358", desc);
        if (c == "102")
            rc.critica("Serviços", "0348", desc);
        if (c == "147")
            rc.critica("Serviços", "0350", desc);
        if (par(s, "125", "005"))
            rc.critica("Serviços", "0338", desc);
        // This test looks at the establishment's subtype instead of the service, so 0458 repeats
        // for each service that reaches it.
        if (Ocorre(rc.valores.tipoSubtipo, "72001-72002-72003-72004-72005-72006"))
            rc.critica("Serviços", "0458", rc.nome());
        if (par(s, "125", "004"))
            rc.critica("Serviços", "0336", desc);
    }
    // 15
    if (c == "100") {
        // Tested before the mark is set, otherwise the first service 100 would report itself as a
        // duplicate. The second and later ones get 0266.
        if (m.lTemServ100)
            rc.critica("Serviços", "0266", desc);
        m.lTemServ100 = true;
        if (k == "001" || k == "002")
            m.lServ100Cls001ou002 = true;
        else if (k == "003" || k == "004")
            m.lServ100Cls003ou004 = true;
    }
    // 16
    if (c == "101")
        m.lServ101 = true;
    if (c == "103") {
        m.lServ103 = true;
        ++rc.valores.qtServ103;
        if (Ocorre(k, "002-003-004-005-006-009-010-011-012") && puv(s))
            m.lServ103GrupoPuv = true;
        const auto& h = rc.listas;
        const struct {
            bool ativa;
            const char* classe;
            const char* codigo;
        } regras103[] = {{h.lHab2704, "002", "0792"}, {h.lHab2705, "003", "0807"}, {h.lHab2706, "004", "0808"},
                         {h.lHab2707, "005", "0809"}, {h.lHab2708, "006", "0810"}, {h.lHab2709, "010", "0797"},
                         {h.lHab2710, "009", "0798"}};
        // Each active flag is tested by itself and demands its own class. With lHab2704 active,
        // 103/003 gives 0792; if lHab2705 is active as well, that row is met and adds nothing.
        for (const auto& r : regras103)
            if (r.ativa && k != QLatin1String(r.classe))
                rc.critica("Serviços", r.codigo, desc);
    }
    // 17
    if (par(s, "125", "002")) {
        m.lServ125_002 = true;
        // Service 125/002 must come without any care type: a single flag at "1" is enough for
        // 0143.
        if (s.d_amb == "1" || s.d_ambpuv == "1" || s.d_hosppuv == "1" || s.d_hosp == "1")
            rc.critica("Serviços", "0143", desc);
    }
    // 18
    const QString codigo = CodigoOcorrenciaServico(c, s.cod_caract);
    // The function returns the finding code itself, with "1" standing for no finding, so its
    // result goes straight to critica.
    if (codigo != "1")
        rc.critica("Serviços", codigo, desc);
    // An empty class is reported by itself and skips the lookup, so 0001 and 0003 never occur
    // together for one service.
    if (Vazio(k)) {
        rc.critica("Serviços", "0001", desc);
    } else {
        const bool existe = Consulta(rc, SeFalhar::Para, "Não Abriu Nmorv018",
                                     [&] { return rc.consultas.ServicoClassificacaoExiste(c, k); });
        if (!existe)
            rc.critica("Serviços", "0003", desc);
    }
    // This asks whether the care fields are filled, not whether they are "1": a field holding "0"
    // without a characteristic also gives 0004.
    if (Vazio(s.cod_caract) &&
        (!s.d_amb.isEmpty() || !s.d_ambpuv.isEmpty() || !s.d_hosp.isEmpty() || !s.d_hosppuv.isEmpty()))
        rc.critica("Serviços", "0004", desc);
    if (par(s, "130", "001") && (s.d_ambpuv == "1" || s.d_amb == "1") && proprioOuAmbos(s) && !rc.estab.lInfoDialise)
        rc.critica("Serviços", "0027", desc);
    // 20
    equipamentosExigidos(rc, s);
    // 21
    if (tipo == "50" && c != "141" && c != "108")
        rc.critica("Tipo", "1045", rc.nome());
    if (c == "141" || c == "108")
        m.lServ141ou108 = true;
}

}  // namespace

void SecaoServicosEspecializados(ContextoRegras& rc)
{
    // servico calls passo once per entry, so the list size given here matches the number of steps.
    rc.maximoLista(int(rc.estab.srv_especializados.size()));
    // Must come before the loop, because marcas can only switch the mark on and clearing it
    // afterwards would lose the result.
    if (rc.modo == 0)
        rc.serv.lServ115_001 = false;
    for (const TSrvEspecializado& s : rc.estab.srv_especializados)
        servico(rc, s);
}

void RegraTipo50(ContextoRegras& rc)
{
    // Has to run after SecaoServicosEspecializados, which sets the mark. It also catches a type 50
    // establishment with no services at all, which the test inside the loop never sees.
    if (rc.estab.tp_unid_id == "50" && !rc.serv.lServ141ou108)
        rc.critica("Tipo", "1045", rc.nome());
}

}  // namespace consiste
