// The member loop of an active team and the first checks on each member:
// the two provision programmes, residents, invalid CPFs, visitors outside
// the minimal team and the checks common to every minimal member.
#include "consistency/rules/regras_membros.h"

#include "consistency/funcoes_consist.h"

namespace consiste {

namespace membros {

using Filtro = ConsultasRegras::FiltroParticipacoes;

QList<ConsultasRegras::Participacao> Membro::participacoes(const Filtro& f, const QString& mensagem)
{
    return Consulta(rc, SeFalhar::Para, mensagem, [&] { return rc.consultas.Participacoes(chave(), f); });
}

bool Membro::nacionalOutraEquipe()
{
    return Consulta(rc, SeFalhar::Para, {}, [&] { return rc.consultas.NacionalOutraEquipe(cpfDoId(), chave()); });
}

ConsultasRegras::HorasSomadas Membro::horasSomadas()
{
    return Consulta(rc, SeFalhar::Para, {}, [&] { return rc.consultas.HorasMinimas(p().prof_id); });
}

// A blank microarea is not a repeat and costs no query.
bool Membro::microareaRepetida()
{
    return !Vazio(p().microarea) &&
           Consulta(rc, SeFalhar::Para, {}, [&] { return rc.consultas.MicroareaRepetida(chave(), p().microarea); });
}

// True when neither a complementary unit of the member nor the establishment has the equipment.
// The first unit that has it settles the answer, and the establishment is asked last.
bool Membro::semEquipamentoOdontologico()
{
    for (const TKuveAtendCompProf& a : p().atend_comp)
        if (rc.consultas.EquipamentoOdontologico(a.kuve_atendcomp))
            return false;
    return !rc.consultas.EquipamentoOdontologico(rc.estab.kuve);
}

// Sorts the dismissal into long ago or recent; without a dismissal date both flags stay false.
// With 2 months and today at 15 June the cut is 15 April: a dismissal on 14 April is long ago, one
// on 15 April is recent, and so is a future one. Rules that depend on these flags need this call
// first.
void Membro::recencia(int meses)
{
    desligadoHaMuito = desligadoRecente = false;
    const auto desligamento = DataDoCampo("dt_desligamento", p().dt_desligamento);
    if (!desligamento)
        return;
    // The activation date is needed just for a member with a dismissal, hence after the early
    // return. A dismissal on the day of activation is accepted.
    if (DataExigida("dt_ativacao", equipe().dt_ativacao) > *desligamento)
        critica("0215");
    const QDate corte = QDate::currentDate().addMonths(-meses);
    desligadoHaMuito = *desligamento < corte;
    desligadoRecente = !desligadoHaMuito;
}

namespace {

// Types whose teams may hold programme-A members and residents.
const QString kTiposProgramaA = QStringLiteral("01-02-03-12-13-14-15-24-25-26-27-28-29-30-31-32-39");

// A member without a dismissal counts wherever the programme places them. Once dismissed, they
// count if the team's municipality is also the programme's.
bool listadoA(const TProfEquipe& p)
{
    return p.st_programa_a == "1" && (p.cod_mun == p.co_mun_programa_a || Vazio(p.dt_desligamento));
}
bool listadoB(const TProfEquipe& p)
{
    return p.st_programa_b == "1" && (p.cod_mun == p.co_mun_programa_b || Vazio(p.dt_desligamento));
}

// The first other minimal membership of a team whose subtype is not `subtipo`.
void outraMinimaDeOutroSubtipo(Membro& m, const QString& codigo, const QString& subtipo)
{
    // One finding is raised even when several memberships match, naming the unit of the first.
    Filtro f = OutrasMinimas();
    f.subtipoDiferente = subtipo;
    if (const auto l = m.participacoes(f); !l.isEmpty())
        m.criticaKuve(codigo, l.first().unidadeId);
}

void programaA(Membro& m)
{
    if (!listadoA(m.p()))
        return;
    // Stored with the teams' state and not with the member, so it outlives this member's turn in
    // the loop.
    m.rc.equipes.temListaA = true;
    outraMinimaDeOutroSubtipo(m, "1012", "02");
    // The subtype is demanded where the team's type admits it; other types are not reported by
    // 1009.
    if (m.rc.consultas.SubtipoPermitido(m.tipo(), "02") && m.equipe().co_sub_tipo_equipe != "02")
        m.critica("1009");
}

// Raises one finding for each place returned, with the prefix telling which kind of identifier
// follows. An empty result raises nothing.
void lacunas(Membro& m, const QString& codigo, const QString& criterio, const QString& prefixo)
{
    const QStringList linhas = Consulta(m.rc, SeFalhar::Para, {},
                                        [&] { return m.rc.consultas.LacunasLotacao(m.rc.estab.codmungest, criterio); });
    for (const QString& lugar : linhas)
        m.critica(codigo, prefixo + lugar);
}

void programaB(Membro& m)
{
    if (!listadoB(m.p()))
        return;
    auto& rc = m.rc;
    rc.equipes.temListaB = true;
    if (!rc.listas.lAdesao0913)
        m.critica("1022");
    const QString criterio = rc.estab.Co_Criterio_Lotacao;
    if (Vazio(criterio))
        m.critica("1020");
    // The lists shrink step by step, so a higher criterion includes the checks of the lower ones:
    // 4 runs the first lookup, 5 the first two, 6 the first three and 7 all four. The number
    // passed to the lookup is one below the criterion that adds it.
    if (Ocorre(criterio, "7654"))
        lacunas(m, "1019", "3", "KUVE");
    if (Ocorre(criterio, "765"))
        lacunas(m, "1029", "4", "INE");
    if (Ocorre(criterio, "76"))
        lacunas(m, "1030", "5", "KUVE");
    if (criterio == "7")
        lacunas(m, "1031", "6", "KUVE");
    outraMinimaDeOutroSubtipo(m, "1008", "03");
    const QString& subtipo = m.equipe().co_sub_tipo_equipe;
    if (subtipo != "03")
        m.critica("1004");
    // Needs subtype 03, while 1004 above needs any other, so a member gets at most one of the two.
    if (rc.consultas.SubtipoPermitido(m.tipo(), "03") && subtipo == "03" && m.p().fl_equipeminima != "1")
        m.critica("1005");
    if (rc.consultas.MinimoDesligadoNaEquipe(m.p().cod_mun, m.p().cod_area, m.p().seq_equipe))
        m.critica("1006");
}

// Compares the raw programme marks and not listadoA or listadoB, so the conflict is reported even
// for a dismissed member whose municipalities differ.
void residencia(Membro& m)
{
    if (m.p().st_residente != "1")
        return;
    m.rc.equipes.temResidente = true;
    if (m.p().st_programa_a == "1")
        m.critica("0962");
    if (m.p().st_programa_b == "1")
        m.critica("1015");
}

void programaAMembro(Membro& m)
{
    if (!listadoA(m.p()))
        return;
    const TProfEquipe& p = m.p();
    const TEquipe& e = m.equipe();
    if (p.fl_equipeminima != "1")
        m.critica("0986");
    if (p.ind_vinc != "040100")
        m.critica("0965");
    if (!Ocorre(e.tp_equipe, kTiposProgramaA))
        m.critica("0964");
    // No row becomes an empty text, which then fails either comparison below and is reported as
    // 0963.
    const QString mun =
        Consulta(m.rc, SeFalhar::Para, {}, [&] { return m.rc.consultas.MunicipioProgramaA(m.cpfDoId()); })
            .value_or(QString());
    // Outside the codes starting with 53 the municipality must be identical. Within them the
    // prefix is enough, so two different codes starting with 53 agree. The two conditions exclude
    // each other, and 0963 is raised once at most.
    if (!e.cod_mun.startsWith("53") && mun != e.cod_mun)
        m.critica("0963");
    if (e.cod_mun.startsWith("53") && !mun.startsWith("53"))
        m.critica("0963");
}

void cpfInvalido(Membro& m)
{
    if (Consulta(m.rc, SeFalhar::Para, {}, [&] { return m.rc.consultas.CpfInvalido(m.p().cpf_prof); }))
        m.critica("0510");
}

// Dates of entry and dismissal later than today.
void datasFuturas(Membro& m)
{
    // Today itself is accepted for both dates; tomorrow is not.
    const QDate hoje = QDate::currentDate();
    if (const auto d = DataDoCampo("dt_desligamento", m.p().dt_desligamento); d && *d > hoje)
        m.critica("0215");
    if (const auto d = DataDoCampo("dt_entrada", m.p().dt_entrada); d && *d > hoje)
        m.critica("0215");
}

// A community health visitor outside the minimal team.
void visitante(Membro& m)
{
    const TProfEquipe& p = m.p();
    auto& rc = m.rc;
    if (p.cod_cbo != "515120")
        return;
    // A team of another type gets this finding alone, as the remaining checks assume a type that
    // admits visitors.
    if (!Ocorre(m.tipo(), "01-02-03")) {
        m.critica("0565");
        return;
    }
    // Comes before the checks below because they read the recency it works out.
    m.recencia(2);
    datasFuturas(m);
    if (m.desligadoHaMuito)
        m.critica("0245");
    if (m.horas() != 40 && m.horas() != 20 && m.naoRecente())
        m.critica("0553");
    // A filled complement means two people share the 40 hours, so the partner's occupation,
    // identity, hours and presence in the unit are checked.
    if (!Vazio(p.prof_id_ch_compl)) {
        if (p.cod_cbo_ch_compl != "515120" && m.naoRecente())
            m.critica("0558");
        if (p.prof_id_ch_compl == p.prof_id)
            m.critica("0555");
        if (m.naoRecente()) {
            // A partner without a bond counts as 0 hours. For a member of 20 hours, a partner with
            // 20 gives 40 and passes, while no bond gives 20 and raises 0556.
            const int horasCompl = Consulta(rc, SeFalhar::Para, {}, [&] {
                                       return rc.consultas.HorasDoVinculo(p.prof_id_ch_compl, p.cod_cbo_ch_compl,
                                                                          m.equipe().unidade_id);
                                   }).value_or(0);
            if (horasCompl + m.horas() != 40)
                m.critica("0556");
            if (!Consulta(rc, SeFalhar::Para, {}, [&] {
                    return rc.consultas.MembroNaUnidade(p.prof_id_ch_compl, p.cod_cbo_ch_compl,
                                                        m.equipe().unidade_id);
                }))
                m.critica("0562");
        }
    } else if (m.naoRecente() && m.horas() == 20) {
        // Half the hours and no partner to complete them; a member of 40 hours needs none.
        m.critica("0557");
    }
    if (m.naoRecente()) {
        Filtro f = OutrasMinimas();
        // Widens the search to memberships outside the minimal team, which the default filter
        // leaves out.
        f.soMinimas = false;
        if (const auto l = m.participacoes(f); !l.isEmpty())
            m.criticaKuve("0561", l.first().unidadeId);
    }
}

// Entries of the same kind do not add up: with two of kind 03 or 07, the hours of the last one
// remain.
void horasDiferenciadas(Membro& m)
{
    for (const TKuveCHDiferenciada& c : m.p().ch_diferenciada) {
        if (c.tp_chdifer == "01")
            m.ch01 = true;
        if (c.tp_chdifer == "02")
            m.ch02 = true;
        if (c.tp_chdifer == "03") {
            m.ch03 = true;
            m.horas03 = Numero(c.cghoraoutr);
        }
        if (c.tp_chdifer == "07") {
            m.ch07 = true;
            m.horas07 = Numero(c.cghoraoutr);
        }
    }
}

// The dental members of a team that also works at a mobile dental unit:
// their bond there and their hours, which are added to the member's.
void horasUom(Membro& m)
{
    const TEquipe& e = m.equipe();
    // Not const, unlike in the other rules, because the member's hours are rewritten below.
    TProfEquipe& p = m.p();
    auto& rc = m.rc;
    if (Vazio(e.co_kuve_uom) || !Ocorre(p.cod_cbo, "223208-223293-322415-322430-322405-322425"))
        return;
    const QList<int> vinculos = Consulta(rc, SeFalhar::Para, {}, [&] {
        return rc.consultas.HorasUom(e.co_kuve_uom, m.chave(), p.ind_vinc, p.tp_puv_nao_puv);
    });
    if (vinculos.isEmpty() && m.naoRecente())
        m.critica("0844");
    // An empty list reads as 0 hours, so a missing bond raises 0845 besides 0844 unless the team
    // also declares 0.
    if (vinculos.value(0, 0) != Numero(e.nu_ch_amb_uom) && m.naoRecente())
        m.critica("0845");
    if (m.naoRecente() &&
        !Consulta(rc, SeFalhar::Para, {}, [&] { return rc.consultas.UomComSubtipo(e.co_kuve_uom); }))
        m.critica("0847");
    // The total replaces the member's hours whether or not the checks above raised a finding, and
    // the member loop writes it back to the team. With 8 hours at the mobile unit, 32 at the team
    // give 40 and pass; 40 give 48 and raise 0846.
    p.cg_horaamb = QString::number(Numero(e.nu_ch_amb_uom) + m.horas());
    if (p.cg_horaamb != "40" && m.naoRecente())
        m.critica("0846");
}

void comunsDoMinimo(Membro& m)
{
    const TProfEquipe& p = m.p();
    auto& rc = m.rc;
    // Teams of types 50 to 54 have a three-month window for a recent dismissal and the others two.
    // It is set first because the hours checks further down consult it.
    m.recencia(Ocorre(m.tipo(), "50-51-52-53-54") ? 3 : 2);
    datasFuturas(m);
    if (m.microareaRepetida())
        m.critica("0213");
    horasDiferenciadas(m);
    // Needs the entries gathered just above. A programme-A member must have an entry of kind 07
    // with exactly 8 hours: none gives 0967, any other number gives 0968.
    if (p.st_programa_a == "1") {
        if (!m.ch07)
            m.critica("0967");
        else if (m.horas07 != 8)
            m.critica("0968");
    }
    if (m.ch03) {
        const QString escolar = Consulta(rc, SeFalhar::Para, "Não Abriu Tabela de Profissionais Com Residência",
                                         [&] { return rc.consultas.CodEscolar(p.prof_id); });
        if (!Ocorre(escolar, "08d09d10d11"))
            m.critica("0226");
    }
    horasUom(m);
    if (p.st_residente == "1" && Vazio(m.equipe().co_prof_puv_preceptor))
        m.critica("0955");
    if (p.st_residente == "1" && !Ocorre(m.tipo(), kTiposProgramaA))
        m.critica("0956");
    if (m.ch02 && m.ch03)
        m.critica("0216");
}

}  // namespace

}  // namespace membros

// Passes the members of the working team one by one through rc.membroTrabalho, in order, and
// stores each back before taking the next. The rules may change a member's fields, but the lists
// of teams and members must keep their size during the loop, as it holds a pointer and an index
// into them.
void LacoMembros(ContextoRegras& rc)
{
    using namespace membros;
    // The establishment's working copy keeps what the member rules change
    // for the sections after the team loop.
    TEquipe* naPassagem = nullptr;
    // Requiring the same number of members keeps index i valid in both lists. Without a match the
    // pointer stays null and just the working team receives the changes.
    for (TEquipe& t : rc.estab.equipes)
        if (t.cod_mun == rc.equipeTrabalho.cod_mun && t.cod_area == rc.equipeTrabalho.cod_area &&
            t.seq_equipe == rc.equipeTrabalho.seq_equipe && t.profissionais.size() == rc.equipeTrabalho.profissionais.size())
            naPassagem = &t;
    for (qsizetype i = 0; i < rc.equipeTrabalho.profissionais.size(); ++i) {
        rc.membroTrabalho = rc.equipeTrabalho.profissionais.at(i);
        // Built anew for each member, so the recency and differentiated-hours flags of one do not
        // reach the next.
        Membro m(rc);
        programaA(m);
        programaB(m);
        residencia(m);
        programaAMembro(m);
        cpfInvalido(m);
        if (m.p().fl_equipeminima != "1") {
            visitante(m);
        } else {
            // Goes before the family and type rules so that they find the recency, the
            // differentiated hours and the total with the mobile unit already worked out.
            comunsDoMinimo(m);
            RegrasPorFamilia(m);
            RegrasPorTipo(m);
        }
        // Without this copy the changed hours would be lost when the next member takes over
        // membroTrabalho.
        rc.equipeTrabalho.profissionais[i] = rc.membroTrabalho;
        if (naPassagem)
            naPassagem->profissionais[i] = rc.membroTrabalho;
    }
}

}  // namespace consiste
