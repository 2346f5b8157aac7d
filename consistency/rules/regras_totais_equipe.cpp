/*
 * Judges one team by running the rows of two rule tables against its minimal members.
 * RegrasTotaisEquipe gathers those members into a TotaisEquipe, and aplica hands that object to
 * the condition of each row that fits the team type. Counts and hours are worked out afresh from
 * the member list at each call, so the list must be complete before the first table runs.
 */
#include "consistency/rules/regras_totais_equipe.h"

#include "consistency/rules/secoes_regras.h"

namespace consiste {

namespace {

bool casa(const QString& cbo, const QStringList& s)
{
    for (const QString& x : s)
        if (x.size() == 4 ? cbo.startsWith(x) : cbo == x)
            return true;
    return false;
}

const QStringList kAcs = {"515105"};
const QStringList kEnfermeiros = {"223565", "223505"};

bool municipio330330(const TEquipe& t, const char* tipos)
{
    return t.cod_mun == "330330" && Ocorre(t.tp_equipe, tipos);
}

const char* const kTiposFamilia330330 = "24-25-26-27-28-29-30-31-32-33-34-35-36-37-38-43-44";

void aplica(TotaisEquipe& tt, const std::vector<RegraTotalEquipe>& tabela)
{
    // The null test comes first, since a row without types applies to every team.
    auto vale = [&](const RegraTotalEquipe& r) { return !r.tipos || Ocorre(tt.t.tp_equipe, r.tipos); };
    const QString& nome = tt.t.nm_referencia;
    for (size_t i = 0; i < tabela.size(); ++i) {
        if (!tabela[i].porCbo) {
            if (vale(tabela[i]) && tabela[i].condicao(tt))
                tt.rc.criticaEquipe(tabela[i].codigo, nome);
            continue;
        }
        size_t fim = i;
        while (fim < tabela.size() && tabela[fim].porCbo)
            ++fim;
        // The entry loop is outside and the row loop inside, so findings come out grouped by CBO.
        // With rows 4 to 6 per-CBO, `fim` is 7 and `i` resumes at 7.
        for (const auto& [cbo, horas] : tt.c.horasCboApoio) {
            tt.cbo = cbo;
            tt.horasCbo = horas;
            for (size_t j = i; j < fim; ++j)
                if (vale(tabela[j]) && tabela[j].condicao(tt))
                    tt.rc.criticaEquipe(tabela[j].codigo, nome + "CBO:" + cbo);
        }
        i = fim - 1;
    }
}

}  // namespace

int TotaisEquipe::conta(const QStringList& s) const
{
    int n = 0;
    for (const TProfEquipe* p : minimos)
        n += casa(p->cod_cbo, s) ? 1 : 0;
    return n;
}

int TotaisEquipe::horas(const QStringList& s) const
{
    int h = 0;
    for (const TProfEquipe* p : minimos)
        if (casa(p->cod_cbo, s))
            h += Numero(p->cg_horaamb);
    return h;
}

int TotaisEquipe::horasHosp(const QStringList& s) const
{
    int h = 0;
    for (const TProfEquipe* p : minimos)
        if (casa(p->cod_cbo, s))
            h += Numero(p->cg_horaamb) + Numero(p->cghorahosp);
    return h;
}

int TotaisEquipe::horasTodos() const
{
    int h = 0;
    for (const TProfEquipe* p : minimos)
        h += Numero(p->cg_horaamb);
    return h;
}

int TotaisEquipe::contaAcs() const
{
    // The bonus multiplies all minimal members, not just agents: three members of type 24 there,
    // one being 515105, give 1 + 108 = 109.
    return conta(kAcs) + (municipio330330(t, kTiposFamilia330330) ? 36 * int(minimos.size()) : 0);
}

int TotaisEquipe::contaEnfermeiros() const
{
    return conta(kEnfermeiros) + (municipio330330(t, kTiposFamilia330330) ? 36 * int(minimos.size()) : 0);
}

bool TotaisEquipe::presenteAcs() const
{
    // Not the same as contaAcs() > 0: types 01 to 03 gain presence but no count.
    return presente(kAcs) || (municipio330330(t, "01-02-03-24-25-26-27-28-29-30-31-32-33-34-35-36-37-38-43-44") &&
                              !minimos.isEmpty());
}

bool TotaisEquipe::presenteEnfermeiros() const
{
    return presente(kEnfermeiros) ||
           (municipio330330(t, "01-02-03-24-25-26-27-28-29-30-31-32-33-34-35-36-37-38-43-44") &&
            !minimos.isEmpty());
}

void RegrasTotaisEquipe(ContextoRegras& rc, const TEquipe& e)
{
    const ColecoesEquipe c = ColecoesDaEquipe(rc, e);
    TotaisEquipe tt{rc, e, c, {}, {}, 0};
    // Iterates by reference because `minimos` keeps the addresses; a copied element would leave
    // dangling pointers.
    for (const TProfEquipe& p : e.profissionais)
        if (p.fl_equipeminima == "1")
            tt.minimos << &p;
    aplica(tt, TabelaTotaisEspecializadas());
    aplica(tt, TabelaTotaisFamilia());
}

}  // namespace consiste
