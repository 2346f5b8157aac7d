// The sub-lists that characterise the establishment, from complementary
// addresses to the care it provides.
#include "consistency/rules/secoes_regras.h"

namespace consiste {

namespace {

// Care entries and rules 0042/0132/0043/0046 compare the type whole.
bool umDe(const QString& valor, const QStringList& lista)
{
    // The match is exact and case-sensitive on whole elements, so an empty or padded value such as
    // "39 " is not found.
    return lista.contains(valor);
}

}  // namespace

void SecaoEnderecosComplementares(ContextoRegras& rc)
{
    for (const TEnderecoComplementar& e : rc.estab.enderecos_compl) {
        rc.passo();
        ContextoRegras::processaEventos();
        if (!Vazio(e.dt_desativacao))
            continue;
        // Closed addresses have already been skipped, so the query runs only for those without a
        // deactivation date.
        const bool nomeado = Consulta(rc, SeFalhar::Repassa, {}, [&] {
            return rc.consultas.EnderecoComServico(rc.estab.unidade_id, e.cod_endcompl);
        });
        if (!nomeado)
            rc.critica("Estabelecimento", "0392", e.identificacao);
    }
}

void SecaoComissoes(ContextoRegras& rc)
{
    // Only the presence of entries matters, so their fields are not read; an empty list leaves the
    // mark as it was.
    for (int i = 0; i < rc.estab.comissoes.size(); ++i) {
        rc.passo();
        ContextoRegras::processaEventos();
        rc.presenca.lTemComissao = true;
    }
}

void SecaoPontosTelessaude(ContextoRegras& rc)
{
    for (const TPontoTelessaude& p : rc.estab.pontos_telessaude) {
        rc.passo();
        ContextoRegras::processaEventos();
        rc.presenca.lTemPontoTelessaude = true;
        // A point may not be the establishment itself. The lookup below still runs in that case,
        // so one entry can raise both 0762 and 0763.
        if (p.kuve == rc.estab.kuve)
            rc.critica("Sub Tipos", "0762", "Sub Tipos");
        if (!Consulta(rc, SeFalhar::Para, {}, [&] { return rc.consultas.PontoTelessaudeNacional(p.kuve); }))
            rc.critica("Estabelecimentos", "0763", p.kuve);
    }
}

// Must run before the sections that test tp_unid_id, such as SecaoServicosApoio and
// SecaoAtendimentos, because it may rewrite the type. For example, support service 12 raises 1051
// under type 72 but not under 15.
void SecaoSubtipos(ContextoRegras& rc)
{
    for (const TSubTipoUnidade& s : rc.estab.subtipos) {
        rc.passo();
        ContextoRegras::processaEventos();
        ++rc.valores.qtSubtipos;
        // Both parts are trimmed so that "72 " and "007" still join to "72007". The value is
        // replaced on each pass, leaving the last subtype for the closing rules.
        rc.valores.tipoSubtipo = s.tp_unid_id.trimmed() + s.cd_subtipo.trimmed();
        if (rc.valores.tipoSubtipo == "72007")
            rc.estab.tp_unid_id = "15";  // later sections see the establishment as type 15
        if (umDe(s.cd_subtipo, {"001", "002", "003"}) && rc.estab.tp_unid_id == "69" && rc.estab.cod_esfadm == "04")
            rc.critica("Sub Tipos", "0355", "Sub Tipos");
    }
}

void SecaoServicosApoio(ContextoRegras& rc)
{
    for (const TSrvApoio& s : rc.estab.srv_apoio) {
        rc.passo();
        ContextoRegras::processaEventos();
        rc.presenca.lTemSrvApoio = true;
        if (s.codservico == "12") {
            rc.caract.lApoio12 = true;
            if (!Ocorre(rc.estab.tp_unid_id, "01-02-15-74"))
                rc.critica("Apoio", "1051", s.dsServico);
        }
    }
}

void SecaoHistoricoContratos(ContextoRegras& rc)
{
    for (const THistoricoContratos& h : rc.estab.historico_contratos) {
        rc.passo();
        ContextoRegras::processaEventos();
        if (Vazio(h.no_empresarial_adm))
            rc.critica("Contratos", "1055", h.nu_cnpj_adm);
    }
}

void SecaoRepresentantes(ContextoRegras& rc)
{
    for (int i = 0; i < rc.estab.representantes.size(); ++i) {
        rc.passo();
        ContextoRegras::processaEventos();
        rc.presenca.lTemRepresentante = true;
    }
}

void SecaoCentraisRegulacao(ContextoRegras& rc)
{
    for (int i = 0; i < rc.estab.centrais_regulacao.size(); ++i) {
        rc.passo();
        ContextoRegras::processaEventos();
        rc.presenca.lTemCentralRegulacao = true;
    }
}

// The marks latch: each is OR-ed with its old value, so a later entry cannot clear what an earlier
// one set. lEquipTipo5 asks only for the type, while the others also need a quantity in use.
void SecaoEquipamentos(ContextoRegras& rc)
{
    auto& m = rc.caract;
    for (const TEquipamento& e : rc.estab.equipamentos) {
        rc.passo();
        ContextoRegras::processaEventos();
        const int uso = Numero(e.qtde_uso);
        m.lEquip31a33EmUso = m.lEquip31a33EmUso || (Ocorre(e.cod_equip, "31-32-33") && uso > 0);
        m.lEquipTipo7EmUso = m.lEquipTipo7EmUso || (e.codTpEquip == "7" && uso > 0);
        m.lEquipTipo5 = m.lEquipTipo5 || e.codTpEquip == "5";
        const bool emUsoPuv = uso > 0 && e.ind_puv == "1";
        m.lEquip02Puv = m.lEquip02Puv || (e.cod_equip == "02" && emUsoPuv);
        m.lEquip03Puv = m.lEquip03Puv || (e.cod_equip == "03" && emUsoPuv);
        m.lEquip16Puv = m.lEquip16Puv || (e.cod_equip == "16" && emUsoPuv);
        // Equal quantities pass; 2 existing with 3 in use raises 0178.
        if (Numero(e.qtde_exist) < uso)
            rc.critica("Equipamento", "0178", e.dsEquipamento);
        if (e.cod_equip == "75")
            rc.critica("Equipamento", "0799", e.dsEquipamento);
    }
}

void SecaoNiveisAtencao(ContextoRegras& rc)
{
    auto& m = rc.caract;
    QString niveis;  // programme and management of the earlier entries, "011-012-"
    m.lNivelAmbulatorial = false;
    bool primeiro = true;
    for (const TGestao& g : rc.estab.gestoes) {
        rc.passo();
        ContextoRegras::processaEventos();
        rc.presenca.lTemNivelAtencao = true;
        // True after the first entry and false from the second on, so it ends true only for a list
        // of exactly one. An empty list does not touch it.
        m.lNivelAtencaoUnico = primeiro;
        primeiro = false;
        if (g.tpAmbHosp == "2")
            m.lNivelHospitalar = true;
        if (g.tpAmbHosp == "1")
            m.lNivelAmbulatorial = true;
        QString outra;
        // Builds the key of the same programme under the opposite management: programme "01" with
        // "1" looks for "012". Any other ind_estmun leaves it empty and skips the search.
        if (g.ind_estmun == "1") {
            outra = g.cod_prog.trimmed() + "2";
        } else if (g.ind_estmun == "2") {
            m.lGestaoMunicipal = true;
            outra = g.cod_prog.trimmed() + "1";
        }
        // Takes "01" under "1", then "01" under "2": niveis holds "011-", the second entry looks
        // for "011" and raises 0134. Repeating "01" under "1" looks for "012" and raises nothing.
        // The dash keeps a key from matching across two entries.
        if (!outra.isEmpty() && Ocorre(outra, niveis) && (g.cod_prog == "03" || g.cod_prog == "01"))
            rc.critica("Gestão", "0134", g.cod_prog);
        niveis = niveis.trimmed() + g.cod_prog + g.ind_estmun + "-";
        if (Vazio(g.ind_estmun))
            rc.critica("Gestão", "0315", g.cod_prog);
    }
}

void SecaoInstalacoes(ContextoRegras& rc)
{
    auto& m = rc.caract;
    for (const TInstFisAssist& i : rc.estab.inst_fisicas) {
        rc.passo();
        ContextoRegras::processaEventos();
        rc.presenca.lTemInstFisica = true;
        const bool qtd = Numero(i.qtde_inst) > 0;
        m.lInstSubtipo01 = m.lInstSubtipo01 || i.codSubTipo == "01";
        m.lInstSubtipo02 = m.lInstSubtipo02 || i.codSubTipo == "02";
        // SecaoAtendimentos reads lInstTipo1 for rule 0046, so installations must be processed
        // before care entries.
        m.lInstTipo1 = m.lInstTipo1 || i.ind_tpinst == "1";
        m.lInstTipo0 = m.lInstTipo0 || i.ind_tpinst == "0";
        m.lInst15 = m.lInst15 || (i.cod_instal == "15" && qtd);
        m.lInst23 = m.lInst23 || (i.cod_instal == "23" && qtd);
        m.lInst41Qtd = m.lInst41Qtd || (i.cod_instal == "41" && qtd);
        m.lInst42Qtd = m.lInst42Qtd || (i.cod_instal == "42" && qtd);
        // Unlike lInst41Qtd, this needs no quantity: installation 41 with quantity 0 sets only
        // lInst41.
        m.lInst41 = m.lInst41 || i.cod_instal == "41";
    }
}

// Runs after the qualification lists, since lHabGrupo26 feeds the result, and before
// SecaoAtendimentos, which tests both totals marks.
void SecaoLeitos(ContextoRegras& rc)
{
    auto& m = rc.caract;
    rc.maximoLista(int(rc.estab.leitos.size()));
    m.lTemLeitoExistente = m.lLeitoPuvOuHab26 = false;
    int somaExist = 0, somaPuv = 0;
    for (const TLeito& l : rc.estab.leitos) {
        if (l.cod_leito == "84") {
            m.lLeito84 = true;
            // Holds the last code 84 entry's quantity, not a sum; SecaoAtencaoPsicossocial
            // compares it with the night places.
            rc.valores.qtLeitosPuv84 = Numero(l.qtde_puv);
        }
        rc.passo();
        ContextoRegras::processaEventos();
        somaPuv += Numero(l.qtde_puv);
        if (somaPuv > 0)
            m.lTemLeitoPuv = true;
        if (Numero(l.qtde_exist) < Numero(l.qtde_puv))
            rc.critica("Qtd de Leitos ", "0139", rc.nome());
        somaExist += Numero(l.qtde_exist);
        // Tests the running total, not this entry alone: quantities 0, 0, 4 raise 0123 twice,
        // while 4, 0, 0 never raise it.
        if (somaExist == 0)
            rc.critica("Qtd de Leitos ", "0123", rc.nome());
        if (l.cod_leito == "10")
            m.lLeito10 = true;
        if (l.codtpleito == "1")
            m.lLeitoTipo1 = true;
        const int outros = Consulta(rc, SeFalhar::Repassa, "Erro encontrado",
                                    [&] { return rc.consultas.LeitoDeOutroTipo(l.cod_leito, l.codtpleito); });
        // The query returns a count, and each unit of it becomes a finding; 0 adds none.
        for (int i = 0; i < outros; ++i)
            rc.critica("Leitos", "0072", l.dsLeito);
        if (l.cod_leito == "64")
            m.lLeito64 = true;
    }
    // Settled only once the sums are complete. With no beds this one is false, yet the next can
    // still be true through lHabGrupo26.
    m.lTemLeitoExistente = somaExist > 0;
    m.lLeitoPuvOuHab26 = somaPuv > 0 || rc.listas.lHabGrupo26;
}

// Depends on the subtype, installation and bed sections for the type, lInstTipo1 and the bed
// marks.
void SecaoAtendimentos(ContextoRegras& rc)
{
    static const QStringList kTipos0043 = {"39", "43", "50", "42", "40", "22", "04", "60", "02", "01", "45"};
    static const QStringList kTipos0046 = {"42", "50", "60", "43", "05", "19", "69", "70", "71", "72", "73",
                                           "74", "75", "76", "77", "78", "79", "80", "81", "82", "68", "64", "39"};
    auto& m = rc.caract;
    rc.maximoLista(int(rc.estab.atendimentos.size()));
    m.lAtend02 = false;
    for (const TAtendimentoPrestado& a : rc.estab.atendimentos) {
        rc.passo();
        ContextoRegras::processaEventos();
        rc.presenca.lTemAtendimento = true;
        ++rc.valores.qtAtendimentos;
        const QString& at = a.codatprest;
        const bool puv = a.cod_conven == "01";
        m.lConvenio02 = m.lConvenio02 || a.cod_conven == "02";
        // The negative marks mean that some entry has another code, not that 06 is absent; a list
        // with 06 and 01 sets both kinds.
        m.lAtendNao06 = m.lAtendNao06 || at != "06";
        m.lAtendNao07 = m.lAtendNao07 || at != "07";
        m.lAtend06Puv = m.lAtend06Puv || (at == "06" && puv);
        m.lAtend07Puv = m.lAtend07Puv || (at == "07" && puv);
        if (at == "05")
            m.lAtend05 = true;
        else
            m.lAtendNao05 = true;
        // This mark works in reverse: it has to start true, and the first entry with agreement
        // "01" clears it for good.
        if (puv)
            m.lSemConvenioPuv = false;
        else
            m.lConvenioNaoPuv = true;
        m.lAtend05Puv = m.lAtend05Puv || (at == "05" && puv);
        m.lAtend05Conv02 = m.lAtend05Conv02 || (at == "05" && a.cod_conven == "02");
        m.lAtend04Puv = m.lAtend04Puv || (at == "04" && puv);
        if (at == "01") {
            m.lInternacao = true;
            if (puv)
                m.lInternacaoPuv = true;
            // 0042 and 0132 exclude each other: without existing beds only 0042 is raised, and
            // 0132 needs agreement "01" as well. 0043 is tested apart, so it can join either.
            if (!m.lTemLeitoExistente)
                rc.critica("Leitos", "0042", rc.nome());
            else if (puv && !m.lLeitoPuvOuHab26)
                rc.critica("Leitos", "0132", rc.nome());
            if (umDe(rc.estab.tp_unid_id, kTipos0043))
                rc.critica("Atendimento", "0043", rc.nome());
        }
        // The listed types are exempt; for the rest, a single installation with ind_tpinst "1" is
        // enough to avoid 0046.
        if (at == "02" && !umDe(rc.estab.tp_unid_id, kTipos0046) && !m.lInstTipo1)
            rc.critica("Ambulatório", "0046", rc.nome());
        if (at == "04")
            m.lAtend04 = true;
        if (at == "02")
            m.lAtend02 = true;
    }
}

}  // namespace consiste
