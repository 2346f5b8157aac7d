// TdmConsultas: loading one whole establishment, its main row, the counts of
// its child tables and the report iteration over the active establishments.
//
// Every list holds exactly the rows its loader read, and each loader sets the
// list's counter in info_unidade to that number: a count taken apart from the
// read could describe rows the list does not hold (a row without a national
// description used to be dropped by the join, leaving an empty element that
// a save would then write). The count queries serve the report iteration,
// which reads only the lists a report asks for.
#include "foundation/desativacao.h"
#include "foundation/dm_consultas.h"

#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "records/leitura.h"
#include "records/row_reader.h"

using records::RowReader;

namespace {

using Carregador = void (TdmConsultas::*)();

// The sub-list loaders in the order the establishment load runs them.
const Carregador kTodasAsListas[] = {
    &TdmConsultas::CarregaContasCorrentes,     &TdmConsultas::CarregaInfraEstrutura,
    &TdmConsultas::CarregaRepresentantes,      &TdmConsultas::CarregaAtendPrestado,
    &TdmConsultas::CarregaNivelAtencao,        &TdmConsultas::CarregaInstFisicas,
    &TdmConsultas::CarregaSrvApoio,            &TdmConsultas::CarregaSrvEspecializados,
    &TdmConsultas::CarregaComissoes,           &TdmConsultas::CarregaEquipamentos,
    &TdmConsultas::CarregaRejeitos,            &TdmConsultas::CarregaQuimioterapia,
    &TdmConsultas::CarregaHemoterapia,         &TdmConsultas::CarregaDialise,
    &TdmConsultas::CarregaLeitos,              &TdmConsultas::CarregaCooperativas,
    &TdmConsultas::CarregaMantenedora,         &TdmConsultas::CarregaResidTerapeuticas,
    &TdmConsultas::CarregaProfResTerap,        &TdmConsultas::CarregaUnidadesAcolhimento,
    &TdmConsultas::CarregaRegionaisAcolhimento, &TdmConsultas::CarregaAtencaoPsicossocial,
    &TdmConsultas::CarregaRegimeResidencial,   &TdmConsultas::CarregaContratos,
    &TdmConsultas::CarregaEnderecosCompl,      &TdmConsultas::CarregaOrgParceiras,
    &TdmConsultas::CarregaCentraisRegulacao,   &TdmConsultas::CarregaUnidadesMoveis,
    &TdmConsultas::CarregaPontosTelessaude,    &TdmConsultas::CarregaAldeiasPoloBase,
    &TdmConsultas::CarregaHabilitacoesMunicipio, &TdmConsultas::CarregaHabilitacoes,
    &TdmConsultas::CarregaRegrasContratuais,   &TdmConsultas::CarregaIncentivos81,
    &TdmConsultas::CarregaIncentivos82,        &TdmConsultas::CarregaGestaoMetas,
    &TdmConsultas::CarregaAdesoes,             &TdmConsultas::CarregaEquipes,
    &TdmConsultas::CarregaSubTipos,            &TdmConsultas::CarregaAvaliacoes,
    &TdmConsultas::CarregaHistoricoContratos,
};

// The report iteration's sections: which loaders a section code runs. Code
// 1001001 runs every group in this order; any other code runs none.
struct Secao {
    int codigo;
    // The list refers to an array that lives as long as the kSecoes element it initialises.
    // Copying a Secao copies the reference, not the loaders.
    std::initializer_list<Carregador> carregadores;
};

// A code may run several loaders: 1001350 reads the therapeutic residences and then their
// professionals. CarregaSrvEspecializados stands under both 1001330 and 1001270, so code 1001001
// runs it twice for one establishment; a loader listed here must give the same list when it is run
// again.
const Secao kSecoes[] = {
    {1001000, {&TdmConsultas::CarregaMantenedora, &TdmConsultas::CarregaContasCorrentes,
               &TdmConsultas::CarregaAtendPrestado, &TdmConsultas::CarregaNivelAtencao,
               &TdmConsultas::CarregaSubTipos}},
    {1001330, {&TdmConsultas::CarregaInstFisicas, &TdmConsultas::CarregaSrvApoio,
               &TdmConsultas::CarregaCooperativas, &TdmConsultas::CarregaSrvEspecializados,
               &TdmConsultas::CarregaComissoes}},
    {1001170, {&TdmConsultas::CarregaDialise}},
    {1001190, {&TdmConsultas::CarregaHemoterapia}},
    {1001210, {&TdmConsultas::CarregaQuimioterapia}},
    {1001350, {&TdmConsultas::CarregaResidTerapeuticas, &TdmConsultas::CarregaProfResTerap}},
    {1001580, {&TdmConsultas::CarregaUnidadesAcolhimento, &TdmConsultas::CarregaRegionaisAcolhimento}},
    {1001590, {&TdmConsultas::CarregaAtencaoPsicossocial}},
    {1001600, {&TdmConsultas::CarregaRegimeResidencial}},
    {1001500, {&TdmConsultas::CarregaContratos}},
    {1001460, {&TdmConsultas::CarregaEnderecosCompl}},
    {1001530, {&TdmConsultas::CarregaOrgParceiras}},
    {1001550, {&TdmConsultas::CarregaCentraisRegulacao}},
    {1001540, {&TdmConsultas::CarregaPontosTelessaude}},
    {1001230, {&TdmConsultas::CarregaLeitos}},
    {1001250, {&TdmConsultas::CarregaEquipamentos, &TdmConsultas::CarregaRejeitos}},
    {1001270, {&TdmConsultas::CarregaSrvEspecializados}},
};

// Not a code of kSecoes: carregaSecao tests it apart, and it then matches every element.
constexpr int kTodasAsSecoes = 1001001;

// One counted list: its counter, its table and the condition beyond the
// establishment's id.
struct Contagem {
    // A pointer to member, so that ContaItensEstab can store each count in its own field with one
    // loop instead of an assignment per table.
    int TInfoUnidade::*contador;
    const char* tabela;
    // Appended straight after the test on unidade_id, so it must start with " and" and use the
    // alias a. The three rows on lmorv019 share a table and differ only here: indservcom '2' goes
    // to idSrvRefQuimio, '3' to idSrvRefHemo and '1' to idSrvRefDialise.
    const char* condicao;
};

// The position in this table is the column's position in the count statement. ContaItensEstab
// walks the table once to write the subqueries and once to read the results, so a new element
// needs no other change there.
const Contagem kContagens[] = {
    {&TInfoUnidade::idAtendimentos, "lmorv006", ""},
    {&TInfoUnidade::idGestao, "lmorv007", ""},
    {&TInfoUnidade::idInstFisicas, "lmorv015", ""},
    {&TInfoUnidade::idSrvApoio, "lmorv009", ""},
    {&TInfoUnidade::idSrvEspecializado, "lmorv032", ""},
    {&TInfoUnidade::idComissoes, "lmorv014", ""},
    {&TInfoUnidade::idEquipamentos, "lmorv020", ""},
    {&TInfoUnidade::idRejeitos, "lmorv008", ""},
    {&TInfoUnidade::idSrvRefQuimio, "lmorv019", " and a.indservcom = '2'"},
    {&TInfoUnidade::idSrvRefHemo, "lmorv019", " and a.indservcom = '3'"},
    {&TInfoUnidade::idSrvRefDialise, "lmorv019", " and a.indservcom = '1'"},
    {&TInfoUnidade::idLeitos, "lmorv002", ""},
    {&TInfoUnidade::idCooperativas, "lmorv034", ""},
    {&TInfoUnidade::idResTerapeutica, "lmorv039", ""},
    {&TInfoUnidade::idProfResTerapeutica, "lmorv047", ""},
    {&TInfoUnidade::idContrato, "lmorv066", ""},
    {&TInfoUnidade::idContaCorrente, "lmorv058", ""},
    {&TInfoUnidade::idInfraEstrutura, "lmorv069", ""},
    {&TInfoUnidade::idRepresentanteLegal, "lmorv073", ""},
    {&TInfoUnidade::idHabilitacao, "lmorv045", ""},
    {&TInfoUnidade::idRegraContratual, "lmorv046", ""},
    {&TInfoUnidade::idIncentivos_NaoRedes, "lmorv053", " and a.co_integrapuv like '81%'"},
    {&TInfoUnidade::idIncentivos_Redes, "lmorv053", " and a.co_integrapuv like '82%'"},
    {&TInfoUnidade::idAdesao, "lmorv072", ""},
    {&TInfoUnidade::idGestaoMetas, "lmorv051", ""},
    {&TInfoUnidade::idSubTipoUnidade, "lmorv052", ""},
    {&TInfoUnidade::idEnderecoComp, "lmorv056", ""},
    {&TInfoUnidade::idPontoTelessaude, "lmorv078", ""},
    {&TInfoUnidade::idOrgParceira, "lmorv079", ""},
    {&TInfoUnidade::idCentralRegulacao, "lmorv080", ""},
    {&TInfoUnidade::idDolk, "lmorv081", ""},
    {&TInfoUnidade::idAldeiaPoloBase, "lmorv065", ""},
    {&TInfoUnidade::idUnidadeAcolhimento, "lmorv082", ""},
    {&TInfoUnidade::idUnidRegional_Unid_Acol, "lmorv083", ""},
    {&TInfoUnidade::idAtencaoPsicossocial, "lmorv084", ""},
    {&TInfoUnidade::idRegimeResidencial, "lmorv086", ""},
    {&TInfoUnidade::idAvaliacao, "lmorv091", ""},
    {&TInfoUnidade::idEquipes, "lmorv037", ""},
    {&TInfoUnidade::idHistoricoContratos, "lmorv092", ""},
};

}  // namespace

// The loaders work on m_estabelecimento, whose unidade_id must already be set because abreSublista
// binds it. A DbError that leaves a loader ends the loop, and CarregaEstabelecimento then discards
// the whole record.
void TdmConsultas::carregaSublistas()
{
    for (Carregador c : kTodasAsListas)
        (this->*c)();
}

// A code that matches no element, such as 0, runs no loader; the establishment then carries its
// main row and its counts alone.
void TdmConsultas::carregaSecao(int secao)
{
    for (const Secao& s : kSecoes)
        if (secao == kTodasAsSecoes || secao == s.codigo)
            for (Carregador c : s.carregadores)
                (this->*c)();
}

// The statement passed in must hold the :unidade_id placeholder and whatever
// VinculaFiltroCompetencia binds. The query comes back executed but not yet on a row, so the
// loader calls next() before it reads a value.
db::Query& TdmConsultas::abreSublista(const QString& sql)
{
    db::Query& q = consultaModulo(sql);
    vincula(q, QStringLiteral("unidade_id"), m_estabelecimento.unidade_id);
    VinculaFiltroCompetencia(q);
    executa(q);
    return q;
}

// Returns true only when the row was found and everything was read without a DbError. The output
// record is overwritten in every case: an unknown id or a failure gives the caller a blank one.
// The mode has no effect.
bool TdmConsultas::CarregaEstabelecimento(const QString& unidadeId, int /*modo*/, TEstabelecimento& estabelecimento)
{
    // A fresh record: nothing of an earlier establishment survives, not even
    // when the id is unknown.
    m_estabelecimento = TEstabelecimento{};
    {
        // The guard covers the whole load with its error path, and is released before the record
        // is copied to the caller.
        records::CargaEmCurso carga(m_cargas);
        try {
            // A refused transaction is turned into a DbError so that it takes the same path as a
            // failed query: logged, and answered with a blank record.
            if (!m_dm.TransacaoConsulta(true))
                throw db::DbError(QStringLiteral("Não foi possível iniciar a transação de leitura"));
            const records::RowMap& m = records::rowMapOf<TEstabelecimento>(bancoConsultas());
            db::Query& q = consultaModulo(QStringLiteral("select %1 from lmorv004 a where a.unidade_id = :unidade_id%2")
                                              .arg(m.selectList(u"a"), FiltroCompetencia(1)));
            vincula(q, QStringLiteral("unidade_id"), unidadeId);
            VinculaFiltroCompetencia(q);
            executa(q);
            if (q.next()) {
                // Read into a local first: if LeEstabelecimento throws, m_estabelecimento has not
                // been given a half-read row.
                TEstabelecimento lido;
                LeEstabelecimento(q, lido);
                m_estabelecimento = std::move(lido);
                // info_unidade carries its own copy of the key, which has to agree with the main
                // row.
                m_estabelecimento.info_unidade.unidade_id = m_estabelecimento.unidade_id;
            }
            q.close();
            // The id is still empty when no row was found. The loaders would then run all their
            // queries for an empty key, so they are skipped.
            if (!m_estabelecimento.unidade_id.isEmpty())
                carregaSublistas();
            m_dm.TransacaoConsulta(false);
        } catch (const db::DbError& e) {
            GravaLogErro(QStringLiteral("uDmConsultas - CarregaEstabelecimento - 001 - ") + e.message());
            m_dm.TransacaoConsulta(false);
            // The failure may come in the middle of the sub-lists. If the tenth loader throws, the
            // main row and the nine lists already read are dropped too, so that no partial
            // establishment can pass for a complete one.
            m_estabelecimento = TEstabelecimento{};
        }
    }
    // The caller gets a copy; the module keeps its own record in m_estabelecimento.
    estabelecimento = m_estabelecimento;
    return !estabelecimento.unidade_id.isEmpty();
}

// The query must stand on a row and have been built from the select list of the same row map, as
// both callers do. The record is assembled in a local and moved out at the end, so an exception
// from a lookup leaves the caller's record as it was.
void TdmConsultas::LeEstabelecimento(const db::Query& query, TEstabelecimento& estabelecimento)
{
    TEstabelecimento e;
    RowReader(records::rowMapOf<TEstabelecimento>(bancoConsultas()), query).read(e);
    // Never read from the row: the save stamps them.
    e.cmpt_vigente.clear();
    e.dt_validacao.clear();

    // From here on the fields come from lookups keyed by what read() has just filled in, so these
    // steps must follow it.
    e.Co_Criterio_Lotacao = BuscaCriterioLotacao(e.kuve);
    e.Status_KUVE.clear();
    e.Cod_Mun_OnLine.clear();
    e.Tp_Gestao_OnLine.clear();
    // Without a historical competence the period fields are blanked and the status is looked up by
    // kuve. With one, the period fields keep what read() gave them and the three status fields
    // stay empty.
    if (m_dm.RetornaCompetenciaHist().isEmpty()) {
        e.cmpt_ini.clear();
        e.cmpt_fim.clear();
        e.dt_hist.clear();
        if (!e.kuve.isEmpty())
            LeStatusEstabCompetencia(e.kuve, e.Cod_Mun_OnLine, e.Tp_Gestao_OnLine, e.Status_KUVE);
    }

    e.NmMantenedora = BuscaRazaoSocialMantenedora(e.cnpj_mant);
    // The lookup also returns the state, which the record does not take from here.
    QString ufCep;
    BuscaMunicipioUFPorCep(e.cod_cep, e.CdMunicipioCep, ufCep);
    // Blanked first, so that a lookup that sets nothing leaves no earlier text beside codmungest.
    e.NmMunicipioGestor.clear();
    e.sigestgest.clear();
    BuscaNomeUFMunicipio(e.codmungest, e.NmMunicipioGestor, e.sigestgest);
    estabelecimento = std::move(e);
}

// Replaces the whole of info_unidade, so it has to run after m_estabelecimento is set and before
// the loaders of a section, which put their own counters over these.
void TdmConsultas::ContaItensEstab()
{
    TEstabelecimento& e = m_estabelecimento;
    // Counted into a local: if the statement throws, info_unidade is left unchanged.
    TInfoUnidade contagem;
    contagem.unidade_id = e.unidade_id;
    // One statement answers every count.
    const QString filtro = FiltroCompetencia(1);
    QStringList partes;
    // The idSrvRefDialise element, for example, becomes a count over lmorv019 where a.unidade_id =
    // :unidade_id and a.indservcom = '1', followed by the competence filter.
    for (const Contagem& c : kContagens)
        partes << QStringLiteral("(select count(*) from %1 a where a.unidade_id = :unidade_id%2%3)")
                      .arg(QLatin1String(c.tabela), QLatin1String(c.condicao), filtro);
    // The municipality's habilitations are a national table of the main
    // database only: a closed competence counts none.
    const bool historico = bancoConsultas() == schema::DatabaseId::History;
    partes << (historico ? QStringLiteral("0") : QStringLiteral("(select count(*) from nmorv065 a where a.cod_mun = :cod_mun)"));
    // rdb$database is Firebird's one-row system table, so the statement returns a single row with
    // one column per count.
    db::Query& q = consultaModulo(QStringLiteral("select ") + partes.join(QLatin1String(", ")) +
                                  QStringLiteral(" from rdb$database"));
    vincula(q, QStringLiteral("unidade_id"), e.unidade_id);
    // The placeholder is in the text only outside the history database, and the binding follows
    // the same condition.
    if (!historico)
        vincula(q, QStringLiteral("cod_mun"), e.codmungest);
    VinculaFiltroCompetencia(q);
    executa(q);
    if (q.next()) {
        // After the loop i is the number of elements in kContagens, which is the index of the
        // municipality's count added last.
        int i = 0;
        for (const Contagem& c : kContagens)
            contagem.*c.contador = q.value(i++).toInt();
        contagem.idHabilitacaoMunicipio = q.value(i).toInt();
    }
    q.close();
    e.info_unidade = contagem;
}

// An empty argument leaves its filter out, so three empty ones list every active establishment
// with a name. True means that the cursor stands on the first row, not yet handed out, and that
// the read transaction stays open for ProximoEstabelecimento.
bool TdmConsultas::AbreEstabelecimentosRl(const QString& unidadeId, const QString& codMunGest, const QString& cnpjMant)
{
    fechaCursor(m_cursorEstabelecimentos);
    m_cursorEstabNaLinha = false;
    if (!m_dm.TransacaoConsulta(true))
        return false;
    try {
        const records::RowMap& m = records::rowMapOf<TEstabelecimento>(bancoConsultas());
        QString sql = QStringLiteral("select %1 from lmorv004 a where a.nome_fanta is not null and %2")
                          .arg(m.selectList(u"a"), desativacao::sqlAtivo(u"a"));
        if (!unidadeId.isEmpty())
            sql += QStringLiteral(" and a.unidade_id = :unidade_id");
        if (!codMunGest.isEmpty())
            sql += QStringLiteral(" and a.codmungest = :codmungest");
        if (!cnpjMant.isEmpty())
            sql += QStringLiteral(" and a.cnpj_mant = :cnpj_mant");
        sql += QStringLiteral(" order by a.nome_fanta");
        // The cursor has a query of its own because it stays open between calls, while the counts
        // and the section loaders run other statements.
        m_cursorEstabelecimentos = std::make_unique<db::Query>(transacaoConsultas());
        db::Query& q = *m_cursorEstabelecimentos;
        prepara(q, sql);
        // Repeats the conditions that built the text: a value is bound only if its placeholder was
        // added.
        if (!unidadeId.isEmpty())
            vincula(q, QStringLiteral("unidade_id"), unidadeId);
        if (!codMunGest.isEmpty())
            vincula(q, QStringLiteral("codmungest"), codMunGest);
        if (!cnpjMant.isEmpty())
            vincula(q, QStringLiteral("cnpj_mant"), cnpjMant);
        executa(q);
        m_cursorEstabNaLinha = q.next();
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmConsultas - AbreEstabelecimentosRl - 001 - ") + e.message());
        m_cursorEstabNaLinha = false;
    }
    // An empty result and a failure end alike, with the cursor closed and the transaction ended,
    // so the caller has nothing to close after false.
    if (!m_cursorEstabNaLinha) {
        fechaCursor(m_cursorEstabelecimentos);
        m_dm.TransacaoConsulta(false);
    }
    return m_cursorEstabNaLinha;
}

// Hands out the row the cursor stands on and moves ahead for the next call. With two rows, the
// first two calls return them and the third returns an empty unidade_id, which is the end mark.
void TdmConsultas::ProximoEstabelecimento(int secao, bool encerraNoFim, TEstabelecimento& estabelecimento)
{
    // Only the key is cleared. At the end the other fields may still hold the previous
    // establishment, so the caller must test unidade_id before using the record.
    m_estabelecimento.unidade_id.clear();
    if (!m_cursorEstabelecimentos || !m_cursorEstabNaLinha) {
        fechaCursor(m_cursorEstabelecimentos);
        m_cursorEstabNaLinha = false;
        // With false the transaction stays open at the end and closing it falls to the caller. The
        // error path below ends it whatever this argument says.
        if (encerraNoFim)
            m_dm.TransacaoConsulta(false);
        estabelecimento = m_estabelecimento;
        return;
    }
    records::CargaEmCurso carga(m_cargas);
    try {
        TEstabelecimento lido;
        LeEstabelecimento(*m_cursorEstabelecimentos, lido);
        m_estabelecimento = std::move(lido);
        ContaItensEstab();
        carregaSecao(secao);
        // Moves on last, since LeEstabelecimento reads from the current row. If this step throws,
        // the establishment just loaded is dropped as well.
        m_cursorEstabNaLinha = m_cursorEstabelecimentos->next();
    } catch (const db::DbError& e) {
        // The report stops on the empty key; the cursor goes with it.
        GravaLogErro(QStringLiteral("uDmConsultas - ProximoEstabelecimento - 001 - ") + e.message());
        m_estabelecimento = TEstabelecimento{};
        fechaCursor(m_cursorEstabelecimentos);
        m_cursorEstabNaLinha = false;
        m_dm.TransacaoConsulta(false);
    }
    estabelecimento = m_estabelecimento;
}

void TdmConsultas::ProximoEstabelecimentoRl(int secao, TEstabelecimento& estabelecimento)
{
    ProximoEstabelecimento(secao, true, estabelecimento);
}
