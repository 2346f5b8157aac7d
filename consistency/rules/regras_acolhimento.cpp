// Shelter units, psychosocial care and the residential regime.
#include "consistency/rules/secoes_regras.h"

#include <initializer_list>

namespace consiste {

namespace {

// Stops at the first blank field, so a caller raises one finding for the whole block however many
// fields are missing.
bool completo(std::initializer_list<QString> campos)
{
    for (const QString& c : campos)
        if (Vazio(c))
            return false;
    return true;
}

// The code is an establishment of status "1" in the current competence.
bool referenciaValida(ContextoRegras& rc, const QString& kuve)
{
    return Consulta(rc, SeFalhar::Para, {}, [&] { return rc.consultas.EstabelecimentoNaCompetencia(kuve); });
}

}  // namespace

// Units with a deactivation date are skipped before any mark is set, so a closed unit never sets
// lUaAdulto or lUaInfantoJuvenil here. The rules are independent, and one unit can collect several
// findings.
void SecaoUnidadesAcolhimento(ContextoRegras& rc)
{
    rc.maximoLista(int(rc.estab.unidades_acolhimento.size()));
    for (const TUnidadeAcolhimento& u : rc.estab.unidades_acolhimento) {
        ContextoRegras::processaEventos();
        if (!Vazio(u.dt_desativacao))
            continue;
        rc.passo();
        bool regional = false;
        // The regional rows belong to the establishment, so sq_acolhimento ties a row to its unit;
        // a row with a blank municipality does not count.
        for (const TUnidRegional_Unid_Acol& r : rc.estab.unid_regionais_acol)
            if (r.sq_acolhimento == u.sq_acolhimento && !Vazio(r.co_municipio))
                regional = true;
        if (u.tp_acolhimento == "0")
            rc.finais.lUaAdulto = true;
        if (u.tp_acolhimento == "1")
            rc.finais.lUaInfantoJuvenil = true;
        const int vagas = Numero(u.nu_vagas);
        if (u.st_unidade_regional == "S" && !regional)
            rc.critica("Unid Acolhim.", "0896", u.no_acolhimento);
        // Zero is refused along with the excess: type 0 passes with 15 places and fails with 16,
        // type 1 passes with 10 and fails with 11.
        if (u.tp_acolhimento == "0" && (vagas > 15 || vagas == 0))
            rc.critica("Unid Acolhim.", "0888", u.no_acolhimento);
        if (u.tp_acolhimento == "1" && (vagas > 10 || vagas == 0))
            rc.critica("Unid Acolhim.", "0889", u.no_acolhimento);
        if (!completo({u.nome_prof, u.cpf_prof, u.cod_jux, u.no_email, u.nu_telefone, u.co_cbo, u.cg_horas}))
            rc.critica("Unid Acolhim.", "0894", u.no_acolhimento);
        if (!referenciaValida(rc, u.co_kuve_referencia))
            rc.critica("Serviços", "0895", u.no_acolhimento);
    }
}

// SecaoLeitos has to run first, since it fills the qtLeitosPuv84 compared here. These entries have
// no deactivation test.
void SecaoAtencaoPsicossocial(ContextoRegras& rc)
{
    rc.maximoLista(int(rc.estab.atencao_psicossocial.size()));
    for (const TAtencaoPsicossocial& a : rc.estab.atencao_psicossocial) {
        ContextoRegras::processaEventos();
        rc.passo();
        // Each entry overwrites the value, so the closing rules read the last entry's number
        // through vagasNoturnas. With 8 places here and 6 in qtLeitosPuv84, 0900 is raised.
        rc.valores.qtVagasAcolNoturno = Numero(a.nu_vagas_acol_notur);
        if (rc.valores.qtLeitosPuv84 != rc.valores.qtVagasAcolNoturno)
            rc.critica("Unid Acolhim.", "0900", rc.nome());
        if (rc.estab.tp_unid_id != "70")
            rc.critica("Unid Acolhim.", "0898", rc.nome());
        if (!completo({a.nome_prof, a.cpf_prof, a.cod_jux, a.no_email, a.Telefone, a.co_cbo, a.cg_horas}))
            rc.critica("Unid Acolhim.", "0897", rc.nome());
    }
}

void SecaoRegimeResidencial(ContextoRegras& rc)
{
    rc.maximoLista(int(rc.estab.regime_residencial.size()));
    for (const TRegimeResidencial& m : rc.estab.regime_residencial) {
        ContextoRegras::processaEventos();
        if (!Vazio(m.dt_desativacao))
            continue;
        rc.passo();
        // Set only past the deactivation test, so a list of closed entries leaves the mark alone.
        rc.presenca.lTemRegimeResidencialAtivo = true;
        const int vagas = Numero(m.nu_vagas_puv);
        if (m.st_unidade_regional == "S" && m.unidades_regionais.isEmpty())
            rc.critica("Reg. Res.", "0910", m.nome_prof);
        // The two ranges adjoin: type 0 fails at 0 and above 15, type 1 below 16 and above 30.
        // Sixteen places therefore fail as type 0 and pass as type 1; another tp_modulo is not
        // tested.
        if ((m.tp_modulo == "0" && (vagas == 0 || vagas > 15)) || (m.tp_modulo == "1" && (vagas < 16 || vagas > 30)))
            rc.critica("Reg. Res.", "0914", m.nome_prof);
        if (!completo({m.nome_prof, m.cpf_prof, m.cod_jux, m.no_email, m.Telefone, m.co_cbo, m.cg_horas}))
            rc.critica("Reg. Res.", "0907", rc.nome());
        if (!completo({m.no_profissional_caps_ref, m.co_cpf_caps_ref, m.co_jux_caps_ref, m.no_email_caps_ref,
                       m.nu_telefone_caps_ref, m.co_cbo_caps_ref, m.ch_total_caps_ref}))
            rc.critica("Reg. Res.", "0908", rc.nome());
        // The three references are looked up separately, so each one that fails brings its own
        // code.
        if (!referenciaValida(rc, m.co_kuve_hosp_geral_ref))
            rc.critica("Serviços", "0909", m.nome_prof);
        if (!referenciaValida(rc, m.co_kuve_unid_basica_ref))
            rc.critica("Serviços", "0915", m.nome_prof);
        if (!referenciaValida(rc, m.co_kuve_caps_ref))
            rc.critica("Serviços", "0916", m.nome_prof);
    }
}

}  // namespace consiste
