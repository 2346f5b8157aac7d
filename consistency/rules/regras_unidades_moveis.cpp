// Mobile units, incentives, contracts and therapeutic residences.
#include "consistency/rules/secoes_regras.h"

namespace consiste {

// Walks the mobile units that are still active, leaving marks in rc.finais for later rules and
// checking each unit's identification and then its link to a regulation centre. Units are taken by
// reference because the loop writes to the working copy.
void SecaoUnidadesMoveis(ContextoRegras& rc)
{
    auto& f = rc.finais;
    for (TDolk& u : rc.estab.unidades_dolk) {
        ContextoRegras::processaEventos();
        if (!Vazio(u.data_desativ))
            continue;
        f.lDolkCompleta = true;
        rc.passo();
        // Units of these services carry no vehicle: the working copy reads
        // them as complete.
        if (rc.presenca.lTemSrvEspecializado && (rc.serv.lServ103_004 || rc.serv.lServ103_009))
            u.co_placa = u.nu_chassi = u.data_ativ = "XXX";
        if (rc.estab.tp_unid_id == "42" && rc.serv.lServ103_012 && Vazio(u.co_prefixo_aeronave))
            rc.critica("DOLK", "0976", rc.nome());
        if (rc.estab.tp_unid_id == "42" && (rc.serv.lServ103_005 || rc.serv.lServ103_011) &&
            Vazio(u.nu_embarca_marinha))
            rc.critica("DOLK", "0977", rc.nome());
        // A navy number or an aircraft prefix stands in for the road data. A boat with
        // nu_embarca_marinha filled and no plate is not marked incomplete, while a unit with
        // neither of the two needs plate, chassis and activation date together.
        if ((Vazio(u.co_placa) || Vazio(u.nu_chassi) || Vazio(u.data_ativ)) && Vazio(u.nu_embarca_marinha) &&
            Vazio(u.co_prefixo_aeronave))
            f.lDolkCompleta = false;
        if (Vazio(u.unidade_id_central))
            continue;
        f.lDolkComCentral = true;
        // A database failure ends the pass here, so an empty answer below means that the lookup
        // ran and found no base.
        const auto base = Consulta(rc, SeFalhar::Para, {}, [&] {
            return rc.consultas.BaseDaCentral(u.unidade_id_central, u.seq_base_central);
        });
        if (!base) {
            rc.critica("DOLK", "0833", u.co_placa);
            continue;
        }
        // The comparison depends on the subtype. For 001 and 002 the first two digits, the state,
        // must agree; for 003 all six of the municipality. A base in 355030 and a manager in
        // 350950 share the 35 and pass as 001, but raise 0803 as 003.
        if ((base->cdSubtipo == "001" || base->cdSubtipo == "002") &&
            base->unidadeId.left(2) != rc.estab.codmungest.left(2))
            rc.critica("DOLK", "0802", u.co_placa);
        if (base->cdSubtipo == "003" && base->unidadeId.left(6) != rc.estab.codmungest.left(6))
            rc.critica("DOLK", "0803", u.co_placa);
    }
}

void SecaoIncentivos(ContextoRegras& rc)
{
    // The periods are compared as text, which gives the right order only while both are written
    // year first and at the same width. An end equal to the final period passes, and a blank end
    // has nothing to compare.
    auto vigenciaVencida = [&rc](const TIncentivos& i) {
        const QString fim = i.vigencia_fim.trimmed();
        if (!fim.isEmpty() && fim < AnoMes(i.cmpt_f))
            rc.critica("Incentivo", "1035", i.nom_IntegraPuv);
    };
    for (const TIncentivos& i : rc.estab.incentivos_nao_redes)
        vigenciaVencida(i);
    auto& f = rc.finais;
    for (const TIncentivos& i : rc.estab.incentivos_redes) {
        vigenciaVencida(i);
        // The expiry check stands before this test so that incentives no longer in force are still
        // reported; the marks below come from those in force alone.
        if (!rc.estritamenteVigente(i.cmpt_i, i.cmpt_f))
            continue;
        const QString& c = i.cod_IntegraPuv;
        // Each mark keeps its earlier value, so a later incentive with another code cannot clear
        // it. SecaoResidenciasTerapeuticas reads 8226 and 8227, which is why this section has to
        // run first.
        f.lIncentivo8230 = f.lIncentivo8230 || c == "8230";
        f.lIncentivo8208 = f.lIncentivo8208 || c == "8208";
        f.lIncentivo8226 = f.lIncentivo8226 || c == "8226";
        f.lIncentivo8227 = f.lIncentivo8227 || c == "8227";
    }
}

void SecaoContratos(ContextoRegras& rc)
{
    const QDate hoje = QDate::currentDate();
    for (const TContrato& c : rc.estab.contratos) {
        rc.passo();
        ContextoRegras::processaEventos();
        // A contract without a final date has no validity to compare.
        const auto fim = DataDoCampo("vigencia_final", c.vigencia_final);
        // The final day still counts as valid. The finding needs a contract in force at an
        // establishment marked as having no agreement; today's date is read once, so all contracts
        // are held against the same day.
        if (fim && hoje <= *fim && rc.caract.lSemConvenioPuv)
            rc.critica("Contrato", "0472", "Contrato:" + c.nm_referencia);
    }
}

void SecaoResidenciasTerapeuticas(ContextoRegras& rc)
{
    static const QDate kInicioTipo(2012, 8, 22);
    auto& f = rc.finais;
    rc.maximoLista(int(rc.estab.res_terapeuticas.size()));
    // Cleared before the loop so that an establishment with no residences, or with deactivated
    // ones alone, ends up without the mark.
    rc.presenca.lTemResidenciaAtiva = false;
    for (const TResidenciaTerapeutica& r : rc.estab.res_terapeuticas) {
        ContextoRegras::processaEventos();
        if (!Vazio(r.dt_desativacao))
            continue;
        rc.presenca.lTemResidenciaAtiva = true;
        rc.passo();
        bool cuidador = false;
        // The professionals of all residences are in one list, so the residence number has to
        // match as well as the CBO; a carer of another residence does not count.
        for (const TProfResTerap& p : rc.estab.prof_res_terap)
            if (p.sq_residencia == r.sq_residencia && p.cod_cbo == "516220")
                cuidador = true;
        if (r.tp_srt == "0")
            f.lSrtTipo0 = true;
        if (r.tp_srt == "1")
            f.lSrtTipo1 = true;
        if (Vazio(r.tp_srt)) {
            f.lSrtSemTipo = true;
            // Without an activation date the residence predates no rule.
            const auto ativacao = DataDoCampo("dt_ativacao", r.dt_ativacao);
            // The start day is included: a residence without a type activated on 22/08/2012 is a
            // finding, one of 21/08/2012 is not. The mark lSrtSemTipo is set in both cases.
            if (ativacao && *ativacao >= kInicioTipo)
                rc.critica("Residência", "0878", rc.nome());
        }
        if (Vazio(r.cod_jux))
            rc.critica("Residência", "0881", rc.nome());
        // Male and female places are added before the limit is applied. With 5 and 4 the sum of 9
        // exceeds the 8 of type 0 but fits the 10 of type 1, and each limit holds only where the
        // matching incentive was marked.
        const int vagas = Numero(r.nu_capacidade_masc) + Numero(r.nu_capacidade_fem);
        if (f.lIncentivo8226 && r.tp_srt == "0" && vagas > 8)
            rc.critica("Residência", "0874", rc.nome());
        if (f.lIncentivo8227 && r.tp_srt == "1" && vagas > 10)
            rc.critica("Residência", "0875", rc.nome());
        if (!cuidador)
            rc.critica("Residência", "0277", rc.nome());
    }
}

}  // namespace consiste
