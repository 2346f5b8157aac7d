/*
 * Goes through a team's members once and folds the minimal ones into a single ColecoesEquipe,
 * which the helpers change in place. The team type decides which sums, flags and texts are fed, so
 * fields belonging to other types keep their defaults. Several results depend on the order of the
 * members, and two of the lookups go to the database through Consulta.
 */
#include "consistency/rules/colecoes_equipe.h"

#include "consistency/rules/secoes_regras.h"

namespace consiste {

namespace {

bool minimo(const TProfEquipe& p)
{
    return p.fl_equipeminima == "1";
}

// Doctors, nurses and dental surgeons counted for types 08 and 09; type 09
// also counts two community-agent occupations.
bool cboContado(const QString& tipo, const QString& cbo)
{
    static const QStringList kPrefixos = {"2251", "2252", "2253", "2235", "2231", "2232"};
    // 223570 falls under the prefix 2235 but is kept out here, and the list below does not bring
    // it back.
    if (kPrefixos.contains(cbo.left(4)) && cbo != "223570")
        return true;
    QStringList lista = {"322230", "322205", "515125", "515130", "322415", "322405", "312210"};
    if (tipo == "09")
        lista << "5152A1" << "515220";
    return lista.contains(cbo);
}

bool cboOdonto(const QString& cbo)
{
    return cbo == "322430" || cbo == "322415" || cbo == "322425" || cbo == "322405";
}

// Category A of the multiprofessional types 51 to 54; B adds CBO 2237*.
bool categoriaA(const QString& cbo)
{
    return cbo == "223905" || cbo.left(4) == "2236" || cbo.left(4) == "2234";
}
bool categoriaB(const QString& cbo)
{
    return categoriaA(cbo) || cbo.left(4) == "2237";
}

// The steps run from the last slot to the first, so a member sees only the slots opened by earlier
// members and opens at most one. Each sum goes on growing after its slot is open. Type 53 with
// three category A members of 20, 20 and 10 hours ends with horasCategoria 50, horasVaga2 30 and
// horasVaga3 10. In the opposite order the first member alone would open all three.
void vagas(ColecoesEquipe& c, const QString& tipo, const QString& cbo, int horas)
{
    const bool t53ou54 = tipo == "53" || tipo == "54";
    if (t53ou54 && c.vaga2 && categoriaA(cbo)) {
        c.vaga3 = true;
        c.horasVaga3 += horas;
    }
    if (t53ou54 && c.vaga1 && categoriaA(cbo)) {
        c.vaga2 = true;
        c.horasVaga2 += horas;
    }
    if (tipo == "51" && c.vaga1 && categoriaB(cbo)) {
        c.vaga2 = true;
        c.horasVaga2Tipo51 += horas;
    }
    if (Ocorre(tipo, "51-52-53-54") && categoriaB(cbo)) {
        c.vaga1 = true;
        c.horasCategoria += horas;
    }
}

// Codes 11 and then 22 for CBO 225142 give "22-11-" in codigosAtendComp and "-11225142-22225142"
// in paresAtendComp.
void atendimentoComplementar(ColecoesEquipe& c, const TProfEquipe& p)
{
    for (const TKuveAtendCompProf& a : p.atend_comp) {
        const QString& k = a.kuve_atendcomp;
        if (!c.codigosAtendComp.contains(k))
            c.codigosAtendComp = k + "-" + c.codigosAtendComp;
        if (!c.paresAtendComp.contains(k + p.cod_cbo))
            c.paresAtendComp += "-" + k + p.cod_cbo;
    }
}

void horasApoio(ColecoesEquipe& c, const QString& cbo, int horas)
{
    if (Vazio(cbo))
        return;
    for (auto& [k, h] : c.horasCboApoio)
        if (k == cbo) {
            h += horas;
            return;
        }
    c.horasCboApoio.append({cbo, horas});
}

// The member's dismissal is recent: filled and not earlier than today moved
// back two months (three for team types 50 to 54).
bool desligadoRecente(const TProfEquipe& p, const QString& tipo)
{
    const auto d = DataDoCampo("dt_desligamento", p.dt_desligamento);
    if (!d)
        return false;
    const int meses = Ocorre(tipo, "50-51-52-53-54") ? 3 : 2;
    // On 31 May the limit is 31 March, or the last day of February for the three-month types,
    // because addMonths falls back to the month's last day. A future date also counts as recent.
    return *d >= QDate::currentDate().addMonths(-meses);
}

}  // namespace

ColecoesEquipe ColecoesDaEquipe(ContextoRegras& rc, const TEquipe& t)
{
    ColecoesEquipe c;
    const QString& tipo = t.tp_equipe;
    for (const TProfEquipe& p : t.profissionais) {
        if (!minimo(p))
            continue;
        const QString& cbo = p.cod_cbo;
        const int horas = Numero(p.cg_horaamb);
        // A recent dismissal only keeps the member out of the complementary care and other-team
        // texts below; the other counts and sums still include him.
        const bool naoRecente = !desligadoRecente(p, tipo);
        // Once one member qualifies, the flag spares the lookup for the rest.
        if (tipo == "47" && !c.membroNivelSuperior) {
            const QString esc = Consulta(rc, SeFalhar::Para, {}, [&] { return rc.consultas.CodEscolar(p.prof_id); });
            c.membroNivelSuperior = Ocorre(esc, "08d09d10d11");
        }
        if ((tipo == "08" || tipo == "09") && cboContado(tipo, cbo) && !c.listaCbo.contains(cbo))
            c.listaCbo += cbo;
        vagas(c, tipo, cbo, horas);
        if (tipo == "48") {
            ++c.membros48;
            if (Consulta(rc, SeFalhar::Para, "Erro Query NMORV026",
                         [&] { return rc.consultas.TipoCboSaude(cbo); }) == "S")
                ++c.membrosSaude48;
        }
        if (tipo == "42" && cbo.left(4) == "2251")
            c.medicoEquipe42 = true;
        if (Ocorre(tipo, "06-07-45"))
            horasApoio(c, cbo, horas);
        if (Ocorre(tipo, "03-11-15-26-29-32-35-38-39-44") && cboOdonto(cbo)) {
            const QString cpf = p.cpf_prof.trimmed();
            // A blank CPF is never added, since every QString contains the empty string.
            if (!c.cpfsOdonto.contains(cpf))
                c.cpfsOdonto += cpf;
        }
        if (naoRecente && Ocorre(tipo, "01-02-03-10-11-43-44"))
            atendimentoComplementar(c, p);
        if (naoRecente && Ocorre(tipo, "02-03-10-11-43-44") && !p.kuve_outraequipe.isEmpty())
            c.vinculosOutraEquipe = c.vinculosOutraEquipe.trimmed() + cbo + p.kuve_outraequipe + p.cod_area_outraequipe;
    }
    return c;
}

}  // namespace consiste
