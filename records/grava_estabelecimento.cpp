// TDmCadastros: the establishment save. The row and every child table are
// rewritten in one update transaction; a failure anywhere rolls all of it
// back. Only the manager row (brought up to date first, in a transaction of
// its own) and the history journal (its own database) keep what they wrote.
#include "records/dm_cadastros.h"

#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "history/dm_historico.h"
#include "history/write_scope.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "records/insere_colunas.h"
#include "records/marca_gravacao.h"

#include <QDate>
#include <QDateTime>
#include <QHash>

namespace {

// The moment of a save, to the second.
QDateTime momento()
{
    const QDateTime agora = QDateTime::currentDateTime();
    return QDateTime(agora.date(), QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
}

template <class T, class F>
bool gravaLista(QList<T>& lista, const QString& id, F&& grava)
{
    for (T& item : lista) {
        item.unidade_id = id;
        if (!grava(item))
            return false;
    }
    return true;
}

// Every list is written whatever its changed-section flag says.
void marcaTodasSecoes(TEstabelecimento& e)
{
    const fields::Table& t = fields::tableOf<TEstabelecimento>();
    for (const fields::Field& f : t.fields())
        if (f.kind == fields::Kind::Boolean && QByteArray(f.name).startsWith("lAt"))
            f.boolean(static_cast<void*>(&e)) = true;
}

}  // namespace

const QStringList& TDmCadastros::TabelasFilhas()
{
    static const QStringList tabelas{
        "LMORV012", "LMORV013", "LMORV019", "LMORV027", "LMORV006", "LMORV007", "LMORV015", "LMORV009",
        "LMORV032", "LMORV014", "LMORV020", "LMORV008", "LMORV002", "LMORV034", "LMORV047", "LMORV039",
        "LMORV045", "LMORV046", "LMORV051", "LMORV052", "LMORV053", "LMORV056", "LMORV058", "LMORV065",
        "LMORV067", "LMORV066", "LMORV069", "LMORV072", "LMORV073", "LMORV078", "LMORV079", "LMORV080",
        "LMORV081", "LMORV083", "LMORV082", "LMORV085", "LMORV084", "LMORV087", "LMORV086", "LMORV091",
    };
    return tabelas;
}

bool TDmCadastros::GravaEstabelecimento(int operacao, TEstabelecimento e, bool emTransacao,
                                        const QList<TInfoExclusao>* removidos, bool gravaLogExclusao,
                                        const QString& idAntigo, bool semEntrada)
{
    // The manager row follows the establishment's managing municipality, in
    // a transaction of its own; inside the caller's transaction it is
    // written there instead, since beginning another one would end the
    // caller's.
    m_linhas.forgetRefusal();
    m_gravadoPorOutra.reset();
    m_marcaNova = records::NovaMarcaGravacao(m_dm.Estacao());
    if (m_dm.Simplificado() && !emTransacao)
        m_dm.AtualizaGestorSimplificado(e.codmungest, e.sigestgest);

    WriteScope escopo(m_dm, emTransacao);
    if (!escopo.begun()) {
        // Nothing is journalled or written without the save's transaction.
        GravaLogErro("uDmCadastros 001 " + escopo.beginError());
        return false;
    }
    m_linhas.clear();
    // First of all, before anything is journalled or written: the stored
    // establishment must be the one that was loaded.
    const QString idGravado = idAntigo.isEmpty() ? e.unidade_id : idAntigo;
    bool ok = operacao == kInclui ||
        reservaParaGravar("LMORV004", "unidade_id", idGravado, e.NmUsuarioEmUso, "uDmCadastros 001 ");
    if (ok && m_dm.Simplificado() && emTransacao) {
        try {
            db::Query::exec(m_dm.ibtUpdates(), "update morvgest set cod_mun = ?, sigla_est = ?, indgestor = 'E'",
                            {e.codmungest, e.sigestgest});
        } catch (const db::DbError& err) {
            GravaLogErro("uDmCadastros 001 " + err.message());
            ok = false;
        }
    }

    TInfoExclusao entrada;
    if (!semEntrada) {
        entrada.no_tabela = QStringLiteral("LMORV004");
        entrada.comp_chv1 = e.kuve;
        entrada.no_estab = e.nome_fanta;
        entrada.cod_mun = e.codmungest;
        entrada.unidade_id = e.unidade_id;
        entrada.texto_14 = e.kuve;
        entrada.competencia = competenciaAtual();
    }

    if (ok && operacao == kAltera && removidos && !removidos->isEmpty())
        ok = m_mov.GravaExclusao(entrada, *removidos, true, false);

    if (operacao == kExclui) {
        // Only what is deleted is journalled, and a deletion that finds no
        // row (an empty entry selects none) says so.
        QStringList ids;
        if (ok)
            ok = estabelecimentosDaEntrada(entrada, ids);
        if (ok && ids.isEmpty()) {
            GravaLogErro("uDmCadastros 001 nenhum estabelecimento a excluir: " + e.unidade_id);
            ok = false;
        }
        if (ok) {
            if (ids.contains(e.unidade_id))
                m_historico.RegistraExclusaoEstabelecimento(e);
            ok = m_mov.ExcluiEstabelecimento(entrada, false, gravaLogExclusao);
        }
    } else if (ok) {
        if (e.unidade_id.isEmpty())
            e.unidade_id = !e.kuve.isEmpty() ? e.codmungest + e.kuve : GeraUnidadeId(e);
        if (e.unidade_id.isEmpty()) {
            GravaLogErro(QStringLiteral("uDmCadastros 001 sem identificador para o estabelecimento"));
            ok = false;
        }
        if (ok)
            ok = gravaLinhasEstabelecimento(e, operacao, idAntigo);
    }
    const bool resultado = escopo.finish(ok, QStringLiteral("uDmCadastros 001 "));
    m_linhas.clear();
    if (resultado && operacao != kExclui)
        m_marcaGravada = m_marcaNova;
    return resultado;
}

// The stored establishment ids a deletion entry selects: every id of its
// register code, or its own id when the code is blank. Read in the save's
// transaction.
bool TDmCadastros::estabelecimentosDaEntrada(const TInfoExclusao& entrada, QStringList& ids)
{
    const bool porCodigo = !entrada.texto_14.trimmed().isEmpty();
    try {
        db::Query q(m_dm.ibtUpdates());
        q.prepare(porCodigo ? QStringLiteral("select distinct unidade_id from lmorv004 where kuve = ?")
                            : QStringLiteral("select unidade_id from lmorv004 where unidade_id = ?"));
        q.bind(0, porCodigo ? entrada.texto_14 : entrada.unidade_id);
        q.execute();
        while (q.next())
            ids << q.value(0).toString();
        return true;
    } catch (const db::DbError& err) {
        GravaLogErro("uDmCadastros 001 " + err.message());
        return false;
    }
}

// Before an update writes the lists again it deletes the establishment's
// rows of every child table; in the tables whose rows only some lists of the
// record hold, only those rows: the others are no list's to rewrite, and
// deleting them would lose them.
bool TDmCadastros::excluiLinhasDasListas(const QString& id)
{
    static const QHash<QString, const char*> somenteDasListas{
        // The two incentive lists.
        {QStringLiteral("LMORV053"), "(co_integrapuv starting with '81' or co_integrapuv starting with '82')"},
        // The referenced services of the dialysis, chemotherapy and haemotherapy lists.
        {QStringLiteral("LMORV019"), "indservcom in ('1', '2', '3')"},
        // Cooperatives are written under a 7-character register code only.
        {QStringLiteral("LMORV034"), "char_length(trim(coop_id)) = 7"},
    };
    for (const QString& tabela : TabelasFilhas()) {
        const char* condicao = somenteDasListas.value(tabela);
        if (!condicao) {
            if (!m_mov.ExcluiRegistrosUnidade(tabela, id, false))
                return false;
            continue;
        }
        try {
            db::Query::exec(m_dm.ibtUpdates(),
                            QStringLiteral("delete from %1 where unidade_id = ? and %2").arg(tabela, QLatin1String(condicao)),
                            {id});
        } catch (const db::DbError& err) {
            GravaLogErro("uDmMov 00312 " + err.message());
            return false;
        }
    }
    return true;
}

bool TDmCadastros::gravaLinhasEstabelecimento(TEstabelecimento& e, int operacao, const QString& idAntigo)
{
    const QString id = e.unidade_id;
    try {
        if (operacao == kInclui) {
            m_linhas.insert(colunas::kEstabelecimento, e, {momento(), m_marcaNova});
        } else if (m_linhas.update(colunas::kEstabelecimento, e, {momento(), m_marcaNova}, {QStringLiteral("unidade_id")},
                                   {idAntigo}) == 0) {
            // An update that finds no row must not answer as if it had saved.
            GravaLogErro("uDmCadastros 001 estabelecimento não encontrado: " + idAntigo);
            return false;
        }
    } catch (const db::DbError& err) {
        GravaLogErro("uDmCadastros 001 " + err.message());
        return false;
    }

    if (operacao == kAltera && !excluiLinhasDasListas(id))
        return false;

    marcaTodasSecoes(e);
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    auto grava = [this](auto metodo) { return [this, metodo](const auto& item) { return (this->*metodo)(item); }; };

    if (!gravaLista(e.atendimentos, id, grava(&TDmCadastros::GravaAtendimentoPrestado))
        || !gravaLista(e.gestoes, id, grava(&TDmCadastros::GravaNivelAtencao))
        || !gravaLista(e.contas_correntes, id, grava(&TDmCadastros::GravaContaCorrente))
        || !gravaLista(e.infra_estrutura, id, grava(&TDmCadastros::GravaInfraEstrutura))
        || !gravaLista(e.representantes, id, grava(&TDmCadastros::GravaRepresentanteLegal))
        || !gravaLista(e.inst_fisicas, id, grava(&TDmCadastros::GravaInstFisAssist))
        || !gravaLista(e.srv_apoio, id, grava(&TDmCadastros::GravaSrvApoio)))
        return false;
    for (TSrvEspecializado& s : e.srv_especializados)
        s.data_atu = hoje;
    if (!gravaLista(e.srv_especializados, id, grava(&TDmCadastros::GravaSrvEspecializado))
        || !gravaLista(e.comissoes, id, grava(&TDmCadastros::GravaComissao))
        || !gravaLista(e.equipamentos, id, grava(&TDmCadastros::GravaEquipamento))
        || !gravaLista(e.rejeitos, id, grava(&TDmCadastros::GravaRejeito))
        || !gravaLista(e.leitos, id, grava(&TDmCadastros::GravaLeito))
        || !gravaLista(e.cooperativas, id, grava(&TDmCadastros::GravaCooperativa)))
        return false;

    // A block is stored only with data. Its referenced services are the
    // record's list whatever the block holds: the update has deleted the
    // rows of their kind, so a list left unwritten would lose them.
    const auto referenciados = grava(&TDmCadastros::GravaSrvReferenciado);
    if (TemDadosDialise(e.dialise)) {
        e.dialise.unidade_id = id;
        if (!GravaDialise(e.dialise))
            return false;
    }
    if (!gravaLista(e.srv_ref_dialise, id, referenciados))
        return false;
    if (TemDadosQuimioterapia(e.quimioterapia)) {
        e.quimioterapia.unidade_id = id;
        if (!GravaQuimioterapia(e.quimioterapia))
            return false;
    }
    if (!gravaLista(e.srv_ref_quimio, id, referenciados))
        return false;
    if (TemDadosHemoterapia(e.hemoterapia)) {
        e.hemoterapia.unidade_id = id;
        if (!GravaHemoterapia(e.hemoterapia))
            return false;
    }
    if (!gravaLista(e.srv_ref_hemo, id, referenciados))
        return false;

    // Nested rows belong to the establishment being saved: they take its id
    // (a new establishment or a moved one has no other), and keep their
    // parent key.
    for (TAtencaoPsicossocial& a : e.atencao_psicossocial)
        for (TUnidRegional_Aten_Psico& r : a.unidades_regionais)
            r.unidade_id = id;
    for (TRegimeResidencial& a : e.regime_residencial)
        for (TUnidRegional_RegimeResid& r : a.unidades_regionais)
            r.unidade_id = id;
    for (TContrato& c : e.contratos)
        for (TServContrato& s : c.servicos)
            s.unidade_id = id;

    const QString subtipo = e.subtipos.isEmpty() ? QString() : e.subtipos.last().cd_subtipo;
    for (TCentralRegulacao& c : e.centrais_regulacao)
        c.cd_subtipo = subtipo;

    return gravaLista(e.res_terapeuticas, id, grava(&TDmCadastros::GravaResidTerapeutica))
        && gravaLista(e.prof_res_terap, id, grava(&TDmCadastros::GravaProfResTerap))
        && gravaLista(e.unidades_acolhimento, id, grava(&TDmCadastros::GravaUnidadeAcolhimento))
        && gravaLista(e.unid_regionais_acol, id, grava(&TDmCadastros::GravaRegionalAcolhimento))
        && gravaLista(e.atencao_psicossocial, id, grava(&TDmCadastros::GravaAtencaoPsicossocial))
        && gravaLista(e.regime_residencial, id, grava(&TDmCadastros::GravaRegimeResidencial))
        && gravaLista(e.contratos, id, grava(&TDmCadastros::GravaContrato))
        && gravaLista(e.enderecos_compl, id, grava(&TDmCadastros::GravaEnderecoCompl))
        && gravaLista(e.org_parceiras, id, grava(&TDmCadastros::GravaOrgParceira))
        && gravaLista(e.pontos_telessaude, id, grava(&TDmCadastros::GravaPontoTelessaude))
        && gravaLista(e.aldeias, id, grava(&TDmCadastros::GravaAldeiaPoloBase))
        && gravaLista(e.regras_contratuais, id, grava(&TDmCadastros::GravaRegraContratual))
        && gravaLista(e.incentivos_nao_redes, id, grava(&TDmCadastros::GravaIncentivo))
        && gravaLista(e.incentivos_redes, id, grava(&TDmCadastros::GravaIncentivo))
        && gravaLista(e.gestao_metas, id, grava(&TDmCadastros::GravaGestaoMetas))
        && gravaLista(e.habilitacoes, id, grava(&TDmCadastros::GravaHabilitacao))
        && gravaLista(e.adesoes, id, grava(&TDmCadastros::GravaAdesao))
        && gravaLista(e.subtipos, id, grava(&TDmCadastros::GravaSubTipoUnidade))
        && gravaLista(e.centrais_regulacao, id, grava(&TDmCadastros::GravaCentralRegulacao))
        && gravaLista(e.unidades_dolk, id, grava(&TDmCadastros::GravaUnidadeDolk))
        && gravaLista(e.avaliacoes, id, grava(&TDmCadastros::GravaAvaliacao));
}
