// Qualifications, contract rules, adhesions and goals: only the entries
// active in the current competence count.
#include "consistency/regras_apoio.h"
#include "consistency/rules/secoes_regras.h"

namespace consiste {

namespace {

// Builds the text "2401-2402-...-2424", both ends included, in the same hyphenated form as the
// lists written out by hand below.
QString grupo24()
{
    QStringList c;
    for (int i = 2401; i <= 2424; ++i)
        c << QString::number(i);
    return c.join('-');
}

}  // namespace

void SecaoHabilitacoes(ContextoRegras& rc)
{
    // Built on the first call and kept, as the list does not depend on the establishment.
    static const QString kGrupo24 = grupo24();
    auto& m = rc.listas;
    // This is the one flag cleared here. The others are just raised, so they keep whatever they
    // held when the section began.
    m.lHabGrupo26 = false;
    // Ties a code to the flag it raises through a pointer to member, so another code with a flag
    // of its own needs one more row and no new branch.
    const struct {
        const char* codigo;
        bool MarcasListasCodificadas::*marca;
    } iguais[] = {
        {"1413", &MarcasListasCodificadas::lHab1413}, {"1414", &MarcasListasCodificadas::lHab1414},
        {"1415", &MarcasListasCodificadas::lHab1415}, {"2704", &MarcasListasCodificadas::lHab2704},
        {"2705", &MarcasListasCodificadas::lHab2705}, {"2706", &MarcasListasCodificadas::lHab2706},
        {"2707", &MarcasListasCodificadas::lHab2707}, {"2708", &MarcasListasCodificadas::lHab2708},
        {"2709", &MarcasListasCodificadas::lHab2709}, {"2710", &MarcasListasCodificadas::lHab2710},
        {"0635", &MarcasListasCodificadas::lHab0635}, {"0618", &MarcasListasCodificadas::lHab0618},
        {"2420", &MarcasListasCodificadas::lHab2420}, {"0636", &MarcasListasCodificadas::lHab0636},
        {"3503", &MarcasListasCodificadas::lHab3503},
    };
    for (const THabilitacao& h : rc.estab.habilitacoes) {
        rc.passo();
        if (rc.ativo(h.cmpt_i, h.cmpt_f)) {
            const QString& c = h.cod_habilitacao;
            // A code may raise its own flag and a group's as well: 2420 sets lHab2420 here and
            // lHabGrupo24 below, and 3503 sets lHab3503 and lHabGrupo3501.
            for (const auto& i : iguais)
                if (c == QLatin1String(i.codigo))
                    m.*(i.marca) = true;
            m.lHabGrupo26 = m.lHabGrupo26 || Ocorre(c, "2603-2604-2605-2601-2602-2606-2699-2607");
            m.lHabGrupo15 = m.lHabGrupo15 || Ocorre(c, "1501-1502-1503");
            m.lHabGrupo3501 = m.lHabGrupo3501 || Ocorre(c, "3501_3502_3503_3504_3505_3506");
            m.lHabGrupo3507 = m.lHabGrupo3507 || Ocorre(c, "3507_3508_3509_3510_3511_3512");
            m.lHabGrupo24 = m.lHabGrupo24 || Ocorre(c, kGrupo24);
        }
        ContextoRegras::processaEventos();
    }
}

void SecaoRegrasContratuais(ContextoRegras& rc)
{
    auto& m = rc.listas;
    auto& v = rc.valores;
    // The count and the joined codes restart together with these two flags, because the pair
    // lookup after the loop must see this establishment's rules alone.
    m.lRegra7112 = m.lRegraNao7112 = false;
    v.qtRegrasAtivas = 0;
    v.codRegrasAtivas.clear();
    for (const TRegraContratual& r : rc.estab.regras_contratuais) {
        if (!rc.ativo(r.cmpt_i, r.cmpt_f))
            continue;
        ++v.qtRegrasAtivas;
        // The first code goes in without a separator: 7109 followed by 7112 gives "7109_7112" with
        // a count of 2.
        v.codRegrasAtivas = Vazio(v.codRegrasAtivas) ? r.cod_regra : v.codRegrasAtivas + "_" + r.cod_regra;
        rc.passo();
        m.lRegra7109 = m.lRegra7109 || r.cod_regra == "7109";
        m.lRegra7110 = m.lRegra7110 || r.cod_regra == "7110";
        m.lRegra7111 = m.lRegra7111 || r.cod_regra == "7111";
        // The two flags do not exclude each other; an establishment with 7112 and 7109 active ends
        // with both true.
        if (r.cod_regra == "7112")
            m.lRegra7112 = true;
        else
            m.lRegraNao7112 = true;
        ContextoRegras::processaEventos();
    }
    // An error of the pair lookup ends the run: it has not been checked.
    if (!VerificaRegrasIncompativeis(rc.ctx, v.qtRegrasAtivas, v.codRegrasAtivas))
        rc.critica("Estabelecimento", "1024", rc.nome());
}

// Must run after SecaoRegrasContratuais, whose flags and count the closing checks use. The 0913
// flag raised here is needed later by the programme-B member rules.
void SecaoAdesoes(ContextoRegras& rc)
{
    for (const TAdesao& a : rc.estab.adesoes) {
        if (!rc.ativo(a.cmpt_i, a.cmpt_f))
            continue;
        rc.passo();
        ContextoRegras::processaEventos();
        if (a.cod_Adesao == "0913")
            rc.listas.lAdesao0913 = true;
    }
    // Rule 7109 must stand alone, and so must 7110 below. With both active the count is 2 and both
    // findings are raised; one of them with a count of 1 raises nothing.
    if (rc.listas.lRegra7109 && rc.valores.qtRegrasAtivas > 1)
        rc.critica("Estabelecimento", "0426", rc.nome());
    if (rc.listas.lRegra7110 && rc.valores.qtRegrasAtivas > 1)
        rc.critica("Estabelecimento", "0427", rc.nome());
}

void SecaoGestaoMetas(ContextoRegras& rc)
{
    for (const TGestaoMetas& g : rc.estab.gestao_metas) {
        rc.passo();
        if (rc.ativo(g.cmpt_i, g.cmpt_f)) {
            if (g.cod_gestao == "7003")
                rc.listas.lMeta7003 = true;
            if (g.cod_gestao == "7001") {
                // Independent of the lookup that follows: an entry 7001 with another cod_ativ is
                // reported and still has its final competence checked.
                if (rc.estab.cod_ativ != "05")
                    rc.critica("Estabelecimento", "0208", "Metas");
                // Result 1 gives 0221 and 2 gives 0240; other results raise nothing.
                const int r = rc.consultas.BuscaCompetenciaFinal(rc.estab.kuve);
                if (r == 1)
                    rc.critica("Estabelecimento", "0221", rc.nome());
                else if (r == 2)
                    rc.critica("Estabelecimento", "0240", rc.nome());
            }
            ContextoRegras::processaEventos();
        }
    }
}

}  // namespace consiste
