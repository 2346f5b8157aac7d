// The last checks on a minimal member, by team type: hours by occupation,
// memberships in other teams, summed hours, dismissals, support-team
// occupations, penitentiary and hospital-programme hours, complementary
// care and dental equipment.
#include "consistency/rules/regras_membros.h"

namespace consiste::membros {

namespace {

using Filtro = ConsultasRegras::FiltroParticipacoes;

// Another minimal membership, labelled with its establishment.
void outraEquipe(Membro& m, const QString& codigo, const QString& mensagem = {})
{
    // Only the first membership found is reported, so a member with three other teams gets one
    // finding.
    if (const auto l = m.participacoes(OutrasMinimas(), mensagem); !l.isEmpty())
        m.criticaKuve(codigo, l.first().unidadeId);
}

void desligadoHaMuito(Membro& m)
{
    if (m.desligadoHaMuito)
        m.critica("0245");
}

void tipos12a15e39(Membro& m)
{
    const QString& cbo = m.p().cod_cbo;
    // The whole occupation code is compared, not its first six characters. This block does not
    // look at the recency, so its findings also reach a recently dismissed member.
    if (cbo == "5152A1" && m.horas() != 32)
        m.critica("0788");
    if (m.nacionalOutraEquipe())
        m.critica("0633");
    outraEquipe(m, "0632");
    if (cbo == "515105" && m.horas() != 40)
        m.critica("0625");
}

void tipo49(Membro& m)
{
    desligadoHaMuito(m);
    const QString saude = Consulta(m.rc, SeFalhar::Para, "Erro na Execução da Query NMORV026",
                                   [&] { return m.rc.consultas.TipoCboSaude(m.p().cod_cbo); });
    const bool deSaude = saude == "S";
    // The occupation decides which hours count, and the same kind is used for the minimum of 30
    // and the limit of 60. With "S" it is the ambulatory hours, otherwise the other hours, so 40
    // ambulatory hours do not help an occupation that is not "S".
    const int contadas = deSaude ? m.horas() : Numero(m.p().cghoraoutr);
    const auto somadas = m.horasSomadas();
    if ((deSaude ? somadas.amb : somadas.outr) > 60)
        m.critica("1001");
    if (contadas < 30)
        m.critica("1071");
}

void tipos50a54(Membro& m)
{
    desligadoHaMuito(m);
    // The minimum depends on the type: 8 hours pass in type 50 and raise 1094 in type 52.
    if (Ocorre(m.tipo(), "50-51") && m.horas() < 6)
        m.critica("1093");
    if (Ocorre(m.tipo(), "52-53-54") && m.horas() < 10)
        m.critica("1094");
    if (m.horasSomadas().amb > 60)
        m.critica("1001");
}

void tipo48(Membro& m)
{
    desligadoHaMuito(m);
    // Ambulatory and other hours are added for the minimum, so 6 + 4 passes, but only ambulatory
    // hours enter the limit below.
    if (m.horas() + Numero(m.p().cghoraoutr) < 10)
        m.critica("1075");
    if (m.horasSomadas().amb > 60)
        m.critica("1001");
}

void tipos40a42(Membro& m)
{
    if (m.horas() < 30 && m.naoRecente())
        m.critica("0842");
    // This comes on top of 0842: a member with this prefix and 24 hours in a type 42 team gets
    // both findings.
    if (m.tipo() == "42" && m.prefixo() == "2251" && m.horas() < 30 && m.naoRecente())
        m.critica("1036");
    desligadoHaMuito(m);
    if (m.naoRecente())
        outraEquipe(m, "0182", "Não Abriu Tabela de Verificação De Profissionais em Equipe DMN_TP_ECR_MI");
    if (m.microareaRepetida())
        m.critica("0828");
}

void apoio(Membro& m)
{
    const QString& cbo = m.p().cod_cbo;
    // With at least one such unit counted for the establishment, these occupations are accepted
    // besides the list below; with none they raise 0949.
    const bool academia = m.rc.equipes.qtAcademias >= 1 &&
                          (Em(m.prefixo(), {"2628", "3761"}) || Em(cbo, {"226305", "226310"}));
    if (!Ocorre(cbo, "251605-251510-223405-223810-223710-223605-223905-515305-225105-2241E1-225250-225195-"
                     "225124-225133-225180-225125-225140-223305-1312C1") &&
        !academia)
        m.critica("0949");
    desligadoHaMuito(m);
    if (m.horas() > 39 && m.naoRecente() && m.nacionalOutraEquipe())
        m.critica("0551");
    if (m.horas() < 20 && m.naoRecente())
        m.critica("0770");
    if (Em(m.prefixo(), {"2231", "2251", "2252", "2233", "2253"})) {
        // `outras` is left unset, so the current membership is among the rows and its hours are in
        // the sum.
        Filtro f;
        f.tiposDentro = {"06", "07", "45"};
        f.comVinculo = true;
        const auto l = m.participacoes(f);
        int soma = 0;
        for (const auto& x : l)
            soma += x.horasAmb;
        // Up to two memberships raise nothing, whatever their hours. From three on the ambulatory
        // hours must total 40: 20 + 10 + 10 passes, 20 + 20 + 20 raises 0772.
        if (l.size() > 2 && soma != 40 && m.naoRecente())
            m.critica("0772");
    }
}

void penitenciaria(Membro& m)
{
    auto& rc = m.rc;
    const TProfEquipe& p = m.p();
    const bool servicoA = rc.serv.lServ100Cls001ou002, servicoB = rc.serv.lServ100Cls003ou004;
    desligadoHaMuito(m);
    // The lookup comes last in the condition, so it runs only for the listed occupations where the
    // first service exists.
    if (servicoA && Em(p.cod_cbo, {"223293", "322430", "223565", "322250", "322245", "225142", "322425"}) &&
        m.naoRecente() &&
        !Consulta(rc, SeFalhar::Para, {}, [&] { return rc.consultas.TemChDiferenciada01(p.prof_id); }))
        m.critica("0322");
    // The dispensation is looked up only with the second service, and it lifts the hours check
    // below but not 0322.
    const bool dispensado = servicoB && Consulta(rc, SeFalhar::Para, {}, [&] {
                                return rc.consultas.DispensadoPenitenciaria(p.prof_id, m.equipe().unidade_id);
                            });
    // The second service wins when both are present, so 12 hours pass with the first alone and
    // raise 0273 with both. With neither the minimum is 0 and no total falls below it.
    const int minimo = servicoB ? 20 : servicoA ? 4 : 0;
    if (m.naoRecente() && !dispensado && Numero(p.cghoraoutr) + m.horas() + Numero(p.cghorahosp) < minimo)
        m.critica(minimo == 20 ? "0273" : "0340");
}

void tipos04a11(Membro& m)
{
    desligadoHaMuito(m);
    // The dismissal check has to come before this return; everything after it is skipped for a
    // recent dismissal.
    if (!m.naoRecente())
        return;
    const QString& cbo = m.p().cod_cbo;
    const int h = m.horas();
    // The three occupations excluded here also need 40 hours but have separate codes for too few
    // and too many: with "223505", 36 hours raise 0246 and 44 raise 0247. Any other occupation
    // gets 0781 in both cases.
    if (!Em(cbo, {"515105", "223565", "223505"}) && h != 40)
        m.critica("0781");
    if (cbo == "515105" && h < 40)
        m.critica("0265");
    if (cbo == "223565" && h < 40)
        m.critica("0246");
    if (cbo == "223505" && h < 40)
        m.critica("0246");
    if (cbo == "515105" && h > 40)
        m.critica("0248");
    if (cbo == "223565" && h > 40)
        m.critica("0247");
    if (cbo == "223505" && h > 40)
        m.critica("0247");
    outraEquipe(m, "0182", "Não Abriu Tabela de Verificação De Profissionais em Equipe WOSK");
}

// Penitentiary-system and hospital-programme hours of a family-health member.
void saudeDaFamilia(Membro& m)
{
    // The hours and establishments stored in m here are read by saudeDaFamiliaSemOutraEquipe and
    // saudeBucal, so for types 01 to 03 this has to run before them.
    auto& rc = m.rc;
    const TProfEquipe& p = m.p();
    const QString msgPenit = "Não Abriu Tabela de Verificação De Carga Horaria Diferenciada Penitenciaria";
    if (m.naoRecente() && !Vazio(p.kuve1chdifer_sistpenit)) {
        if (!Consulta(rc, SeFalhar::Para, msgPenit,
                      [&] { return rc.consultas.ServicoPenitenciario(p.kuve1chdifer_sistpenit); }))
            m.critica("0317");
        const auto horas = Consulta(rc, SeFalhar::Para, msgPenit, [&] {
            return rc.consultas.HorasPenitenciarias(m.chave(), p.kuve1chdifer_sistpenit);
        });
        // Without another membership at the named establishment the hours become 0, so the later
        // sum for 0766 has to reach 40 with the ambulatory hours alone.
        if (!horas)
            m.critica("0318");
        m.horasPenitenciarias = horas.value_or(0);
    }
    if (m.ch02) {
        const auto vinculos =
            Consulta(rc, SeFalhar::Para, "Não Abriu Tabela de Verificação De Profissionais em Outro estabelecimento",
                     [&] { return rc.consultas.VinculosForaDeEquipe(p.prof_id, p.cod_cbo); });
        // The hours of all the bonds outside teams are added up. The ids are joined into one text,
        // which hppForaDosVinculos searches for the declared establishment.
        for (const auto& v : vinculos) {
            m.horasHpp += v.second;
            m.estabelecimentosHpp += v.first;
        }
        if (!Consulta(rc, SeFalhar::Para, "Não Abriu Tabela de Regra",
                      [&] { return rc.consultas.GestaoHpp(p.kuve1chdifer_hpp); }))
            m.critica("0157");
    }
    desligadoHaMuito(m);
}

bool hppForaDosVinculos(const Membro& m)
{
    const QString& hpp = m.p().kuve1chdifer_hpp;
    // A member who declares no hospital-programme establishment has nothing to compare and passes.
    return !Vazio(hpp) && !m.estabelecimentosHpp.contains(hpp);
}

void saudeDaFamiliaSemOutraEquipe(Membro& m)
{
    // A member who declares another team is skipped here; in types 02 and 03 saudeBucal deals with
    // that case.
    if (!m.naoRecente() || !Vazio(m.p().kuve_outraequipe))
        return;
    const int h = m.horas();
    // Anything but 40 hours needs an entry 01 or 02 to explain it. The result is used twice: 0768
    // goes out before the lookup of other teams and 0766 after it, so joining the two would change
    // the order of the findings.
    const bool semDiferenciada = h != 40 && !m.ch01 && !m.ch02;
    if (semDiferenciada)
        m.critica("0768");
    Filtro f = OutrasMinimas();
    f.comVinculo = true;
    const auto l = m.participacoes(f, "Não Abriu Tabela de Verificação De Profissionais em Equipe");
    // One other minimal membership is accepted when its team type is 05, 50 or 51. Two or more
    // raise 0182 even if all are of those types.
    if (!l.isEmpty() && (l.size() > 1 || !Em(l.first().tpEquipe, {"05", "50", "51"})))
        m.critica("0182");
    if (semDiferenciada)
        m.critica("0766");
    if (m.ch01 && m.horasPenitenciarias + h != 40)
        m.critica("0766");
    // The hours outside the team must complete the 40: 32 + 8 passes both this check and the next.
    // With 30 + 10 the sum is right, but 10 exceeds the maximum of 8 and raises 0093.
    if (m.ch02 && m.horasHpp + h != 40)
        m.critica("0039");
    if (m.ch02 && m.horasHpp > 8)
        m.critica("0093");
    if (hppForaDosVinculos(m))
        m.critica("0220");
}

void atendimentoComplementar(Membro& m)
{
    if (!m.naoRecente())
        return;
    QStringList tipos = {"01", "02", "15", "32"};
    // Types 02 and 03 accept one more establishment type; teams 01, 10 and 11 keep to the first
    // four.
    if (m.tipo() == "02" || m.tipo() == "03")
        tipos << "22";
    // Each establishment of the wrong type raises its own 0307, and a member who names none gets
    // no finding.
    for (const TKuveAtendCompProf& a : m.p().atend_comp)
        if (!Consulta(m.rc, SeFalhar::Para, {},
                      [&] { return m.rc.consultas.EstabelecimentoDeTipo(a.kuve_atendcomp, tipos); }))
            m.critica("0307");
}

void saudeBucal(Membro& m)
{
    if (!m.naoRecente())
        return;
    auto& rc = m.rc;
    const TProfEquipe& p = m.p();
    // The equipment is checked before the next return, so it applies whether or not the member
    // declares another team.
    if (m.semEquipamentoOdontologico())
        m.critica("0207");
    if (p.kuve_outraequipe.isEmpty())
        return;
    if (!Vazio(m.equipe().co_kuve_uom))
        m.critica("0843");
    Filtro f = OutrasMinimas();
    // Non-minimal memberships are included because their hours count in the total; only the
    // minimal ones can confirm the declared team.
    f.soMinimas = false;
    f.comVinculo = true;
    QString chavesVinculadas;
    int horasOutras = 0;
    for (const auto& o : m.participacoes(f, "Não Abriu Tabela de Verificação De Profissionais em Equipe")) {
        if (Ocorre(o.tpEquipe, "01-02-03-10-11-43-44") && o.flMinima == "1")
            chavesVinculadas += o.unidadeId + o.codArea;
        // Hours in this establishment are left out, even those of another team. With 20 hours here
        // and 20 elsewhere the total is 40.
        if (o.unidadeId != rc.estab.unidade_id)
            horasOutras += o.horasOutr + o.horasAmb + o.horasHosp;
    }
    const int total = m.horas() + horasOutras;
    const QString& cbo = p.cod_cbo;
    const bool semDiferenciada = !m.ch02 && !m.ch01;
    if (m.ch02 && m.horasHpp + total != 40)
        m.critica("0039");
    if (m.ch02 && m.horasHpp > 8)
        m.critica("0093");
    // Each row holds an occupation, the code for less than 40 hours and the code for more. A total
    // of exactly 40 raises neither, and an occupation outside the table is not checked by these
    // loops.
    const struct {
        const char* cbo;
        const char* abaixo;
        const char* acima;
    } porCbo[] = {{"223293", "0257", "0258"}, {"322430", "0259", "0260"}, {"322425", "0261", "0262"}};
    for (const auto& c : porCbo)
        if (semDiferenciada && total < 40 && cbo == QLatin1String(c.cbo))
            m.critica(c.abaixo);
    for (const auto& c : porCbo)
        if (semDiferenciada && total > 40 && cbo == QLatin1String(c.cbo))
            m.critica(c.acima);
    // With entry 01 alone the 40 hours are still required, but of one occupation only and under
    // other codes.
    if (m.ch01 && !m.ch02 && total < 40 && cbo == "223293")
        m.critica("0329");
    if (m.ch01 && !m.ch02 && total > 40 && cbo == "223293")
        m.critica("0332");
    if (hppForaDosVinculos(m))
        m.critica("0220");
    // The declared establishment directly followed by the declared area must occur in the text
    // built above. Both sides join the two parts in the same order with nothing between them, and
    // a change to one side must be made to the other.
    if (!chavesVinculadas.contains(p.kuve_outraequipe + p.cod_area_outraequipe))
        m.critica("0196");
}

}  // namespace

// The blocks are not exclusive: a type 02 team runs both family-health blocks, then complementary
// care, then oral health, while type 10 starts with tipos04a11. The calls must keep this order,
// because the later blocks read hours that saudeDaFamilia stores in m.
void RegrasPorTipo(Membro& m)
{
    const QString& tp = m.tipo();
    if (Ocorre(tp, "12-13-14-15-39"))
        tipos12a15e39(m);
    if (tp == "08" || tp == "09")
        desligadoHaMuito(m);
    if (tp == "49")
        tipo49(m);
    if (Ocorre(tp, "50-51-52-53-54"))
        tipos50a54(m);
    if (tp == "48")
        tipo48(m);
    if (Ocorre(tp, "40-41-42"))
        tipos40a42(m);
    if (Ocorre(tp, "06-07-45"))
        apoio(m);
    if (tp == "05")
        penitenciaria(m);
    if (Ocorre(tp, "04-10-11"))
        tipos04a11(m);
    if (Ocorre(tp, "01-02-03")) {
        saudeDaFamilia(m);
        saudeDaFamiliaSemOutraEquipe(m);
    }
    if (Ocorre(tp, "01-02-03-10-11"))
        atendimentoComplementar(m);
    if (Ocorre(tp, "02-03-10-11-43-44"))
        saudeBucal(m);
}

}  // namespace consiste::membros
