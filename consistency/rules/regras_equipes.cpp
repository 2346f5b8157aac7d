// The team section: the loop over the establishment's teams, the checks
// on each team record and each team's statusmov at the end of its turn.
#include "consistency/armazem_criticas.h"
#include "consistency/contexto.h"
#include "consistency/dm_consist.h"
#include "consistency/funcoes_consist.h"
#include "consistency/rules/regras_totais_equipe.h"
#include "consistency/rules/secoes_regras.h"
#include "foundation/dm_consultas.h"

namespace consiste {

// Turns a blank date into a failure, for rules that cannot do without the date. DataDoCampo
// already throws on text that is no date, so a caller that gets a value back has a valid one. The
// failure is logged before the throw.
QDate DataExigida(const QString& campo, const QString& texto)
{
    if (const auto d = DataDoCampo(campo, texto))
        return *d;
    const QString msg = "Consiste - RegrasEstabelecimento - data em branco em " + campo;
    GravaLogErro(msg);
    throw FalhaConsistencia(msg.toStdString());
}

namespace {

// Joins the same three fields that statusDaEquipe uses to find the team's row. SecaoEquipes
// compares these keys to recognise the team it was called with.
QString chaveEquipe(const TEquipe& e)
{
    return e.cod_mun + e.cod_area + e.seq_equipe;
}

bool marcado(const QString& flag)
{
    return flag == "1";
}

// Any population other than the general one, deprived of liberty and in
// conflict with the law.
bool populacaoEspecifica(const TEquipe& e)
{
    // The general, deprived of liberty and conflict with the law flags are left out here, and
    // callers whose rule covers them test them alongside. Types 49 and 50 to 54 add the general
    // flag, while types 22, 23, 46 and 47 add the other two.
    return marcado(e.tp_pop_assist_quilomb) || marcado(e.tp_pop_assist_assent) || marcado(e.tp_pop_assist_escola) ||
           marcado(e.tp_pop_assist_Pronasci) || marcado(e.tp_pop_assist_Indigena) ||
           marcado(e.tp_pop_assist_ribeirinha) || marcado(e.tp_pop_assist_situacao_rua);
}

bool tipo50a54(const QString& tipo)
{
    return Ocorre(tipo, "50-51-52-53-54");
}

// Also runs for deactivated teams, since SecaoEquipes calls it before looking at the deactivation.
// A count of 1 is accepted and 2 gives 0969. A blank code skips both the count and the digit
// check, and gives 0970 only when the manager record has fl_envia_direto "S".
void codigoEquipe(ContextoRegras& rc, const TEquipe& e)
{
    if (!Vazio(e.co_equipe)) {
        const int n = Consulta(rc, SeFalhar::Para, {}, [&] { return rc.consultas.EquipesComCodigo(e.co_equipe); });
        if (n > 1)
            rc.criticaEquipe("0969", e.nm_referencia);
    }
    if (Vazio(e.co_equipe) && rc.gestor.fl_envia_direto == "S")
        rc.criticaEquipe("0970", e.nm_referencia);
    if (!Vazio(e.co_equipe) && !ValidaDigito10(e.co_equipe))
        rc.criticaEquipe("0972", e.nm_referencia);
}

void populacoesEDatas(ContextoRegras& rc, const TEquipe& e)
{
    const QString& mun = rc.estab.codmungest;
    // The lookup stands after the flag test, so it runs only for teams that mark this population.
    // A failed lookup ends the pass instead of being read as a missing incentive.
    if (marcado(e.tp_pop_assist_escola) &&
        !Consulta(rc, SeFalhar::Para, {}, [&] { return rc.consultas.IncentivoSaudeEscola(mun); }))
        rc.criticaEquipe("0495", e.nm_referencia);
    if (marcado(e.tp_pop_assist_Pronasci) &&
        !Consulta(rc, SeFalhar::Para, {}, [&] { return rc.consultas.MunicipioPronasci(mun); }))
        rc.criticaEquipe("0496", e.nm_referencia);
    // Dates carry no time: a date of today is not later than now.
    const QDate hoje = QDate::currentDate();
    // A blank date gives no value and so no finding, while text that is no date throws. Activation
    // and deactivation are tested separately under the same code, so a team with both in the
    // future raises 0214 twice.
    if (const auto d = DataDoCampo("dt_ativacao", e.dt_ativacao); d && *d > hoje)
        rc.criticaEquipe("0214", e.nm_referencia);
    if (const auto d = DataDoCampo("dt_desativacao", e.dt_desativacao); d && *d > hoje)
        rc.criticaEquipe("0214", e.nm_referencia);
}

void registraTipo(ContextoRegras& rc, const QString& tipo)
{
    // Types 50 to 54 are recorded under the single code "50", so a team of type 53 adds "50" and
    // not "53". A later rule about this group has to ask for "50".
    if (tipo50a54(tipo)) {
        rc.equipes.tiposAtivos << "50";
        return;
    }
    // Types 04, 06, 07 and 45 are missing on purpose of the flow: equipesApoio and
    // tiposPorEstabelecimento add them in their own branches. Adding them here too would record
    // them twice.
    static const QString kLista = "01-02-03-05-08-09-10-11-12-13-14-15-16-17-18-19-20-21-22-23-24-25-26-27-28-29-30-"
                                  "31-32-33-34-35-36-37-38-39-40-41-42-43-44-46-47";
    if (Ocorre(tipo, kLista))
        rc.equipes.tiposAtivos << tipo;
}

void academias(ContextoRegras& rc, const TEquipe& e)
{
    rc.equipes.qtAcademias = 0;
    for (const TVincKIRT_Acad_Saude& a : e.academias_saude) {
        // Counted before the lookup, so an entry that cannot be resolved still weighs towards the
        // limit of three tested after the loop.
        ++rc.equipes.qtAcademias;
        const auto estab =
            Consulta(rc, SeFalhar::Para, {}, [&] { return rc.consultas.EstabelecimentoAtivoDoKuve(a.kuve); });
        // Without an establishment there is no unit type to judge, so the entry gets 0641 and
        // skips the 0642 test.
        if (!estab || Vazio(estab->unidadeId)) {
            rc.criticaEquipe("0641", e.nm_referencia);
            continue;
        }
        // Unit type 74 is accepted outright. Types 01, 02 and 15 are accepted only if the
        // establishment has service 12, and other types get 0642 without a query.
        bool aceito = estab->tpUnidId == "74";
        if (!aceito && (estab->tpUnidId == "01" || estab->tpUnidId == "02" || estab->tpUnidId == "15"))
            aceito = Consulta(rc, SeFalhar::Para, {},
                              [&] { return rc.consultas.TemServico(estab->unidadeId, "12"); });
        if (!aceito)
            rc.criticaEquipe("0642", e.nm_referencia);
    }
    if (rc.equipes.qtAcademias > 3)
        rc.criticaEquipe("1059", e.nm_referencia);
}

// The two lookups are independent, so one link can raise both 0400 and 0422. The findings carry
// the linked team's area description, not the name of the team under check.
void verificaVinculo(ContextoRegras& rc, const TVincWIB_KIRT& v)
{
    if (Consulta(rc, SeFalhar::Para, {},
                 [&] { return rc.consultas.VinculoRepetido(v.cod_mun_WIB, v.cod_area_WIB, v.seq_equipe_WIB); }))
        rc.criticaEquipe("0400", v.ds_area_WIB);
    if (!Consulta(rc, SeFalhar::Para, {},
                  [&] { return rc.consultas.EquipeValida(v.cod_mun_WIB, v.cod_area_WIB, v.seq_equipe_WIB); }))
        rc.criticaEquipe("0422", v.ds_area_WIB);
}

// Counts and checks the team's links; 0420 below the minimum.
void vinculosComMinimo(ContextoRegras& rc, const TEquipe& e, int minimo)
{
    // The counter lives in the shared state and must restart for each team, or links of an earlier
    // team would help this one reach its minimum.
    rc.equipes.qtVinculos = 0;
    for (const TVincWIB_KIRT& v : e.vinculos_wib) {
        ++rc.equipes.qtVinculos;
        verificaVinculo(rc, v);
    }
    if (rc.equipes.qtVinculos < minimo)
        rc.criticaEquipe("0420", e.nm_referencia);
}

// Each support type has its own minimum of links: 1 for type 45, 5 for type 06 and 3 for type 07.
// The branches also record the type as active, which registraTipo does not do for these three.
void equipesApoio(ContextoRegras& rc, const TEquipe& e)
{
    const QString& tipo = e.tp_equipe;
    auto& st = rc.equipes;
    if (tipo == "45") {
        st.tiposAtivos << "45";
        vinculosComMinimo(rc, e, 1);
    }
    if (tipo == "06") {
        const bool intermunicipal = rc.serv.lServ147_003;
        static const QDate kLimite(2011, 10, 21);
        // The date is demanded only when service 147_003 is present; in that case a blank
        // activation date ends in an exception, not a finding. The limit itself passes: 21/10/2011
        // is accepted and 22/10/2011 gives 0944.
        if (intermunicipal && DataExigida("dt_ativacao", e.dt_ativacao) > kLimite)
            rc.criticaEquipe("0944", e.nm_referencia);
        st.qtVinculos = 0;
        for (const TVincWIB_KIRT& v : e.vinculos_wib) {
            ++st.qtVinculos;
            // With service 147_003 a link may point to another municipality, provided the
            // consortium lookup confirms the pair. Without it, the linked team must belong to the
            // managing municipality, and no query is needed.
            if (intermunicipal) {
                if (!Consulta(rc, SeFalhar::Para, {},
                              [&] { return rc.consultas.Consorcio(rc.estab.codmungest, v.cod_mun_WIB); }))
                    rc.criticaEquipe("0438", e.nm_referencia);
            } else if (v.cod_mun_WIB != rc.estab.codmungest) {
                rc.criticaEquipe("0439", e.nm_referencia);
            }
            verificaVinculo(rc, v);
        }
        if (st.qtVinculos < 5)
            rc.criticaEquipe("0420", e.nm_referencia);
        st.tiposAtivos << "06";
    }
    if (tipo == "07") {
        vinculosComMinimo(rc, e, 3);
        st.tiposAtivos << "07";
    }
}

void tiposPorEstabelecimento(ContextoRegras& rc, const TEquipe& e)
{
    const QString& tipo = e.tp_equipe;
    const QString& unid = rc.estab.tp_unid_id;
    const QString& n = e.nm_referencia;
    // The municipality test covers all five types, then each type has its own unit test. Type 39
    // shares the rule and code of type 13, so a change to one affects both.
    if (Ocorre(tipo, "12-13-14-39-15")) {
        if (!rc.ctx.dados().ExisteMunicipioTab079(rc.estab.codmungest))
            rc.criticaEquipe("0782", n);
        if (tipo == "12" && !Ocorre(unid, "01-02-15"))
            rc.criticaEquipe("0600", n);
        if ((tipo == "13" || tipo == "39") && !Ocorre(unid, "01-02-15"))
            rc.criticaEquipe("0601", n);
        if (tipo == "14" && unid != "32")
            rc.criticaEquipe("0603", n);
        if (tipo == "15" && unid != "32")
            rc.criticaEquipe("0604", n);
    }
    if (tipo == "04") {
        rc.equipes.tiposAtivos << "04";
        if (!rc.serv.lServ102_001)
            rc.criticaEquipe("0185", n);
    }
    if (tipo == "49") {
        // A type 49 team must mark exactly one of these two populations and no other. Both marked
        // or neither marked gives 1065, and a further population such as the general one raises
        // the same code on its own.
        const bool priv = marcado(e.tp_pop_assist_priv_liberdade), conflito = marcado(e.tp_pop_assist_conflito_lei);
        if (populacaoEspecifica(e) || marcado(e.tp_pop_assist_geral))
            rc.criticaEquipe("1065", n);
        if (priv && conflito)
            rc.criticaEquipe("1065", n);
        if (!priv && !conflito)
            rc.criticaEquipe("1065", n);
        if (!Ocorre(unid, "01-02-04-32-36-40-62-68-70"))
            rc.criticaEquipe("1063", n);
        // A blank deactivation code is accepted; only a filled one is held against the list.
        if (!Vazio(e.cd_tipo_desativ) && !Ocorre(e.cd_tipo_desativ, "03-04-08-09-14-15-16"))
            rc.criticaEquipe("1064", n);
    }
    if (tipo50a54(tipo)) {
        if (!Ocorre(unid, "01-02-04-32-36-40"))
            rc.criticaEquipe("1081", n);
        if (populacaoEspecifica(e) || marcado(e.tp_pop_assist_geral))
            rc.criticaEquipe("1082", n);
        if (!Vazio(e.cd_tipo_desativ) && !Ocorre(e.cd_tipo_desativ, "02-03-04-05-07-08-10-11-12-13-14-15-16-17"))
            rc.criticaEquipe("1083", n);
    }
}

void preceptor(ContextoRegras& rc, const TEquipe& e)
{
    if (Vazio(e.co_prof_puv_preceptor))
        return;
    // Takes eleven characters after skipping the first five of the professional's key. Only the
    // two programme lookups use this part; the link lookup below needs the whole key.
    const QString cpf = e.co_prof_puv_preceptor.mid(5, 11);
    if (Consulta(rc, SeFalhar::Para, {}, [&] { return rc.consultas.CpfNoProgramaA(cpf); }))
        rc.criticaEquipe("0961", e.nm_referencia);
    if (Consulta(rc, SeFalhar::Para, {}, [&] { return rc.consultas.CpfNoProgramaB(cpf); }))
        rc.criticaEquipe("1014", e.nm_referencia);
    // Set as soon as a preceptor is declared, whatever the lookups around it find. A blank
    // preceptor leaves the false that regrasDaEquipe assigned.
    rc.equipes.temPreceptor = true;
    if (!Consulta(rc, SeFalhar::Para, {}, [&] {
            return rc.consultas.VinculoPreceptor(e.co_prof_puv_preceptor, e.cod_mun + e.co_kuve_preceptor);
        }))
        rc.criticaEquipe("0960", e.nm_referencia);
}

// The rules on an active team's record, before its members.
void regrasDaEquipe(ContextoRegras& rc, const TEquipe& e)
{
    // The date and population checks come first and the members last, so a date that cannot be
    // read throws before the member loop starts.
    populacoesEDatas(rc, e);
    registraTipo(rc, e.tp_equipe);
    academias(rc, e);
    if (Ocorre(e.tp_equipe, "40-41-42") && rc.estab.tp_unid_id != "02")
        rc.criticaEquipe("0821", e.nm_referencia);
    if (Ocorre(e.tp_equipe, "22-23-46-47") && (populacaoEspecifica(e) || marcado(e.tp_pop_assist_priv_liberdade) ||
                                                marcado(e.tp_pop_assist_conflito_lei)))
        rc.criticaEquipe("0993", e.nm_referencia);
    if (Ocorre(e.tp_equipe, "45-07-06") && !Vazio(e.cd_tipo_desativ) &&
        !Ocorre(e.cd_tipo_desativ, "02-03-07-08-09"))
        rc.criticaEquipe("0945", e.nm_referencia);
    equipesApoio(rc, e);
    tiposPorEstabelecimento(rc, e);
    auto& st = rc.equipes;
    // Must stay ahead of preceptor, which sets the first flag, and of the member loop. The state
    // is shared by all teams, so without this reset a team would inherit the flags of the one
    // before it.
    st.temPreceptor = st.temResidente = st.temListaA = st.temListaB = false;
    preceptor(rc, e);
    LacoMembros(rc);
}

// A team that ended its turn without findings makes its type valid for the
// rules after the loop that need a team of that type.
void registraEquipeValida(ContextoRegras& rc, const TEquipe& e)
{
    static const QString kTipos = "01-02-03-04-05-06-07-10-11-12-13-14-15-16-17-18-19-20-21-22-23-24-25-26-27-28-"
                                  "29-30-31-32-33-34-35-36-37-38-39-40-41-42-43-44-45-46-47";
    // The length test keeps a blank or partial type code from being recorded. Types 08, 09 and 49
    // to 54 are not in the list, so they do not enter the valid set even without findings.
    if (!rc.equipes.temCriticas && e.tp_equipe.size() == 2 && Ocorre(e.tp_equipe, kTipos))
        rc.equipes.tiposEquipeValida << e.tp_equipe;
}

// The team's row ends its turn approved ("2") or not ("1"). A failed
// statement is not reported: the pass goes on.
void statusDaEquipe(ContextoRegras& rc, const TEquipe& e)
{
    const QString novo = rc.equipes.temCriticas ? QStringLiteral("1") : QStringLiteral("2");
    // Skips the update when the row already holds the result, so an unchanged team costs no
    // statement.
    if (e.statusmov == novo)
        return;
    rc.ctx.dados().ExecutaSqlConsist(
        "update lmorv037 set statusmov = ? where cod_mun = ? and cod_area = ? and seq_equipe = ?",
        {novo, e.cod_mun, e.cod_area, e.seq_equipe});
}

}  // namespace

void SecaoEquipes(ContextoRegras& rc)
{
    rc.zeraPosicao();
    rc.maximoLista(int(rc.estab.equipes.size()));
    // Loaded once before the loop, because codigoEquipe reads fl_envia_direto from it for each
    // team.
    rc.gestor = rc.ctx.consultas().GetGestor();
    // Both type sets are built up over the whole loop and start empty, so they describe this
    // establishment's teams only.
    rc.equipes.tiposAtivos.clear();
    rc.equipes.tiposEquipeValida.clear();
    const QString chavePassada = chaveEquipe(rc.equipe);
    for (const TEquipe& elemento : rc.estab.equipes) {
        rc.passo();
        ContextoRegras::processaEventos();
        // Only the team the pass was called with gets its key here; for the others the field is a
        // null string.
        rc.equipes.statusCritica = chavePassada == chaveEquipe(elemento) ? chavePassada : QString();
        // The current team is placed in the shared context before any check, since LacoMembros
        // receives only the context and has no other way to reach it.
        rc.equipeTrabalho = elemento;
        // Has to be cleared before the first check of the turn, or findings of the previous team
        // would decide this team's validity and status.
        rc.equipes.temCriticas = false;
        const TEquipe& e = rc.equipeTrabalho;
        codigoEquipe(rc, e);
        // A team with a deactivation description skips the record, member and totals rules. It
        // still goes through the two steps below, judged on its code checks alone.
        if (Vazio(e.ds_tipo_desativ)) {
            regrasDaEquipe(rc, e);
            RegrasTotaisEquipe(rc, e);
        }
        // These two read the outcome of the turn, so they must follow the last rule that can add a
        // finding to the team.
        registraEquipeValida(rc, e);
        statusDaEquipe(rc, e);
    }
}

}  // namespace consiste
