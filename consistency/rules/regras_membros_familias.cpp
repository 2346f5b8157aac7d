// Minimal members of family-health and oral-health teams (types 24 to 38,
// 43, 44), of multiprofessional and home-care teams (22, 23, 46) and of
// primary-care teams (16 to 21): hours by occupation, memberships in other
// teams, municipalities and occupations, summed hours and dismissals.
#include "consistency/rules/regras_membros.h"

namespace consiste::membros {

namespace {

using Filtro = ConsultasRegras::FiltroParticipacoes;

// Team types that a family doctor with 20 hours may also belong to without 0662.
const QStringList kFam20 = {"33", "34", "35", "36", "37", "38", "22", "06", "07", "45",
                            "23", "46", "47", "40", "41", "42", "25"};
// A shorter list than kFam20, used for the 0752 count: types 06, 07, 45, 23 and 40 to 42 are
// accepted but not counted.
const QStringList kFam20Contagem = {"33", "34", "35", "36", "37", "38", "22", "46", "47", "25"};
// The same codes as kFam20, but for the 0662 of types 22, 23 and 46; a change to one list does not
// reach the other.
const QStringList k23 = {"33", "34", "35", "36", "37", "38", "22", "23", "06", "07",
                         "45", "46", "47", "40", "41", "42", "25"};
// Types accepted in another municipality without 0661.
const QStringList kMun = {"22", "23", "46", "38", "37", "36", "35", "34", "33"};
const QStringList kAd = {"23", "46", "22"};
const QStringList k16 = {"16", "17", "18", "19", "20", "06", "07", "45", "22", "23", "46", "47", "40", "41", "42", "21"};
const QStringList kEab = {"16", "17", "18", "19", "20", "21"};

// The first row's establishment of the selected memberships, when any.
std::optional<QString> primeira(Membro& m, const Filtro& f)
{
    // The query orders its rows, so the establishment named in the finding is the lowest id among
    // those selected.
    const auto l = m.participacoes(f);
    if (l.isEmpty())
        return std::nullopt;
    return l.first().unidadeId;
}
Filtro tipoFora(const QStringList& fora)
{
    // The member's own membership is not excluded by its key here; it stays out only when its team
    // type is in `fora`.
    Filtro f;
    f.tiposFora = fora;
    return f;
}
Filtro outroMunicipio(const QStringList& fora = {})
{
    Filtro f;
    f.outroMunicipio = true;
    f.tiposFora = fora;
    return f;
}
// Memberships of any kind, the current one included.
int quantasParticipacoes(Membro& m, const QStringList& dentro = {})
{
    Filtro f;
    f.soMinimas = false;
    f.tiposDentro = dentro;
    return int(m.participacoes(f).size());
}

// The lookup runs only when the condition holds, and however many memberships match, a single
// finding is raised, for the first.
void kuveQuando(Membro& m, const QString& codigo, bool condicao, const Filtro& f)
{
    if (!condicao)
        return;
    if (const auto u = primeira(m, f))
        m.criticaKuve(codigo, *u);
}

void saudeDaFamilia(Membro& m)
{
    const QString& tp = m.tipo();
    if (m.ch03 && m.horas03 > 0 && m.horas() != 40)
        m.critica("0760");
    if (Ocorre(tp, "25-26-28-29-31-3234-35-37-38") && m.semEquipamentoOdontologico())
        m.critica("0755");
    const bool medicoFamilia = Em(m.cbo6(), {"225142", "225130", "225170"});
    // naoRecente is also true for a member dismissed long ago, so this check and those like it
    // spare only recent dismissals.
    if (!medicoFamilia && m.horas() != 40 && m.naoRecente())
        m.critica("0737");
    if (medicoFamilia) {
        // The doctor's hours depend on the type: 30 for 24 to 32 and 20 for 33 to 38. A doctor
        // with 20 hours gets 0738 in type 27 and nothing in type 34. Types 43 and 44 have no fixed
        // figure here.
        if (Ocorre(tp, "24-25-26-27-28-29-30-31-32") && m.horas() != 30 && m.naoRecente())
            m.critica("0738");
        if (Ocorre(tp, "33-34-35-36-37-38") && m.horas() != 20 && m.naoRecente())
            m.critica("0739");
        kuveQuando(m, "0662", m.horas() == 20 && m.naoRecente(), tipoFora(kFam20));
        // The count takes non-minimal memberships too and does not exclude the current one, so it
        // is the third that raises 0752.
        if (m.horas() == 20 && quantasParticipacoes(m, kFam20Contagem) > 2)
            m.critica("0752");
    }
    // A family doctor with 20 hours is left to 0662 and 0752 above; for everyone else a single
    // other minimal membership is enough.
    kuveQuando(m, "0753", !(medicoFamilia && m.horas() == 20) && m.naoRecente(), OutrasMinimas());
}

void tipo23(Membro& m)
{
    const bool cboAd = Em(m.cbo6(), {"223605", "251605", "322230", "322205"});
    if (m.desligadoHaMuito)
        m.critica("0712");
    if (m.horas() < 20 && m.naoRecente())
        m.critica("0873");
    kuveQuando(m, "0661", m.naoRecente(), outroMunicipio(kMun));
    kuveQuando(m, "0662", m.naoRecente(), tipoFora(k23));
    kuveQuando(m, "1002", cboAd && m.naoRecente(), OutrasMinimas({}, kAd));
    if (cboAd && m.naoRecente() && m.nacionalOutraEquipe())
        m.critica("0678");
    // Exactly 60 hours pass. The recency is not tested, so this also applies to a recently
    // dismissed member.
    if (m.horasSomadas().amb > 60)
        m.critica("1001");
}

void tipos22e46(Membro& m)
{
    const bool cboAd = Em(m.cbo6(), {"223605", "251605", "322230", "322205"});
    // Hospital hours count towards the minimum in these types, unlike type 23: 12 ambulatory and 8
    // hospital hours pass.
    if (m.horas() + Numero(m.p().cghorahosp) < 20 && m.naoRecente())
        m.critica("0870");
    kuveQuando(m, "0661", m.naoRecente(), outroMunicipio(kMun));
    kuveQuando(m, "0662", m.naoRecente(), tipoFora(k23));
    // The limit also takes both kinds: 40 + 20 passes, 40 + 21 does not.
    if (const auto h = m.horasSomadas(); h.amb + h.hosp > 60)
        m.critica("1001");
    if (m.desligadoHaMuito)
        m.critica("0712");
    if (Em(m.prefixo(), {"2251", "2252", "2253"}) && m.naoRecente() && quantasParticipacoes(m) > 2)
        m.critica("0994");
    if (m.cbo6() == "223505" && m.naoRecente() && quantasParticipacoes(m) > 2)
        m.critica("0995");
    kuveQuando(m, "1003", cboAd && m.naoRecente(), OutrasMinimas({}, kAd));
    if (cboAd && m.naoRecente() && m.nacionalOutraEquipe())
        m.critica("0678");
}

void atencaoBasica(Membro& m)
{
    auto& rc = m.rc;
    const TProfEquipe& p = m.p();
    const bool tipo19a21 = Ocorre(m.tipo(), "19-20-21");
    const QString cbo = m.cbo6();
    const bool nr = m.naoRecente();
    if (m.desligadoHaMuito)
        m.critica("0684");
    if (m.microareaRepetida())
        m.critica("0213");
    if (nr && Consulta(rc, SeFalhar::Para, {},
                       [&] { return rc.consultas.NacionalOutroMunicipio(m.cpfDoId(), p.cod_mun); }))
        m.critica("0660");
    // No type list is given, so in primary care any minimal membership in another municipality
    // raises 0661.
    kuveQuando(m, "0661", nr, outroMunicipio());
    kuveQuando(m, "0662", nr, tipoFora(k16));
    if (tipo19a21 && m.semEquipamentoOdontologico())
        m.critica("0688");
    if (nr && Consulta(rc, SeFalhar::Para, {},
                       [&] { return rc.consultas.NacionalOutroCbo(m.cpfDoId(), p.cod_cbo); }))
        m.critica("0663");
    // `outras` stays unset, so a second occupation in this very team is found as well.
    Filtro outroCbo;
    outroCbo.outroCbo = true;
    kuveQuando(m, "0664", nr, outroCbo);
    const bool cbo0679 = Em(cbo, {"515105", "322230", "322205", "322405", "322415"});
    if (cbo0679 && m.horas() != 40 && nr)
        m.critica("0679");
    kuveQuando(m, "0677", cbo0679 && nr, OutrasMinimas());
    if (cbo0679 && nr && m.nacionalOutraEquipe())
        m.critica("0678");
    // Other minimal memberships in primary-care teams, counted once.
    std::optional<int> eab;
    // The lookup runs at the first call and its count is kept for the later ones. Callers test
    // occupation and recency first, so a member outside these occupations costs no query.
    auto outrasEab = [&] {
        if (!eab)
            eab = int(m.participacoes(OutrasMinimas(kEab)).size());
        return *eab;
    };
    if (tipo19a21 && cbo == "223208" && m.horas() < 20 && nr)
        m.critica("0682");
    if (tipo19a21 && cbo == "223208" && nr && outrasEab() > 1)
        m.critica("0683");
    const bool medico = Em(cbo, {"225125", "225170", "225124"});
    if (medico && m.horas() < 20 && nr)
        m.critica("0665");
    // The count leaves out the current team: two others pass, making three in all, and a third
    // other raises 0666. The limits for the other occupations are read in the same way.
    if (medico && nr && outrasEab() > 2)
        m.critica("0666");
    if (cbo == "225250" && m.horas() < 10 && nr)
        m.critica("0667");
    if (cbo == "225250" && nr && outrasEab() > 5)
        m.critica("0668");
    if (cbo == "223505" && m.horas() < 20 && nr)
        m.critica("0680");
    if (cbo == "223505" && nr && outrasEab() > 2)
        m.critica("0681");
}

}  // namespace

void RegrasPorFamilia(Membro& m)
{
    const QString& tp = m.tipo();
    if (Ocorre(tp, "24-25-26-27-28-29-30-31-32-33-34-35-36-37-38-43-44"))
        saudeDaFamilia(m);
    if (tp == "23")
        tipo23(m);
    if (tp == "22" || tp == "46")
        tipos22e46(m);
    // Type 39 is added here: it gets the dismissal check without the rest of the family-health
    // block.
    if (Ocorre(tp, "24-25-26-27-28-29-30-31-32-33-34-35-36-37-38-39-43-44") && m.desligadoHaMuito)
        m.critica("0938");
    if (Ocorre(tp, "16-17-18-19-20-21"))
        atencaoBasica(m);
}

}  // namespace consiste::membros
