// TdmConsultas: the small lookups of the register readers, one text for one
// key read from a register or national table. Each answers the empty text
// when nothing is found. Outside a load a database failure is logged and
// answered empty; inside a load it ends the load, which reports it once.
#include "foundation/dm_consultas.h"

#include "foundation/dm_main.h"
#include "platform/db/query.h"
#include "records/row_values.h"

// ---- establishment and national register (core's read transaction) ---------------

QString TdmConsultas::BuscaRazaoSocialMantenedora(const QString& cnpj)
{
    // The result starts empty and is assigned once primeiroTexto has returned, so a guarded block
    // that is cut short leaves the empty text to return. The single-text lookups below follow the
    // same pattern, and each hands its own name to protegido.
    QString r;
    protegido("BuscaRazaoSocialMantenedora", [&] {
        r = primeiroTexto(m_dm.ibtConsultas(), QStringLiteral("select r_social from lmorv005 where cnpj_mant = ?"), {cnpj});
    });
    return r;
}

QString TdmConsultas::BuscaDescricaoCbo(const QString& cbo)
{
    QString r;
    protegido("BuscaDescricaoCbo", [&] {
        r = primeiroTexto(m_dm.ibtConsultas(), QStringLiteral("select descricao from nmorv026 where cod_cbo = ?"), {cbo});
    });
    return r;
}

// The kuve takes precedence: when it is given, unidadeId is ignored, even if no establishment has
// that kuve. Callers that want the search by internal id must pass an empty kuve.
QString TdmConsultas::BuscaNomeFanta(const QString& kuve, const QString& unidadeId)
{
    QString r;
    protegido("BuscaNomeFanta", [&] {
        r = kuve.isEmpty()
                ? primeiroTexto(m_dm.ibtConsultas(), QStringLiteral("select nome_fanta from lmorv004 where unidade_id = ?"),
                        {unidadeId})
                : primeiroTexto(m_dm.ibtConsultas(), QStringLiteral("select nome_fanta from lmorv004 where kuve = ?"), {kuve});
    });
    return r;
}

// Same choice as in BuscaNomeFanta: a non-empty cpf decides the search and profId is then ignored.
// There is no second attempt by profId when the cpf is not found.
QString TdmConsultas::BuscaNomeProf(const QString& cpf, const QString& profId)
{
    QString r;
    protegido("BuscaNomeProf", [&] {
        r = cpf.isEmpty()
                ? primeiroTexto(m_dm.ibtConsultas(), QStringLiteral("select nome_prof from lmorv018 where prof_id = ?"), {profId})
                : primeiroTexto(m_dm.ibtConsultas(), QStringLiteral("select nome_prof from lmorv018 where cpf_prof = ?"), {cpf});
    });
    return r;
}

QString TdmConsultas::BuscaCpfProf(const QString& profId)
{
    QString r;
    protegido("BuscaCpfProf", [&] {
        r = primeiroTexto(m_dm.ibtConsultas(), QStringLiteral("select cpf_prof from lmorv018 where prof_id = ?"), {profId});
    });
    return r;
}

QString TdmConsultas::BuscaDescSegmento(const QString& codMun, const QString& segmento)
{
    // The segment code is matched together with the municipality, so the same code in another
    // municipality does not answer. BuscaTipoSegmento reads the type from the same table with the
    // same key.
    QString r;
    protegido("BuscaDescSegmento", [&] {
        r = primeiroTexto(m_dm.ibtConsultas(),
                  QStringLiteral("select ds_segmento from lmorv040 where cod_mun = ? and cd_segmento = ?"),
                  {codMun, segmento});
    });
    return r;
}

QString TdmConsultas::BuscaTipoSegmento(const QString& codMun, const QString& segmento)
{
    QString r;
    protegido("BuscaTipoSegmento", [&] {
        r = primeiroTexto(m_dm.ibtConsultas(),
                  QStringLiteral("select tp_segmento from lmorv040 where cod_mun = ? and cd_segmento = ?"),
                  {codMun, segmento});
    });
    return r;
}

// Reads the establishment's row of the latest competence and fills the three outputs together or
// not at all. They are cleared first, so nothing from an earlier call survives a missing row, an
// unaccepted status or a failure.
void TdmConsultas::LeStatusEstabCompetencia(const QString& kuve, QString& codMun, QString& tpGestao, QString& status)
{
    codMun.clear();
    tpGestao.clear();
    status.clear();
    protegido("LeStatusEstabCompetencia", [&] {
        // The current competence is the latest of KUVEHIST (LeCompetencia).
        db::Query& q = consulta(m_dm.ibtConsultas(),
                                QStringLiteral("select status_estab, cod_mun, tp_gestao from lmorv057"
                                               " where kuve = ? and competencia ="
                                               " (select first 1 competencia from kuvehist order by 1 desc)"));
        vincula(q, 0, kuve);
        executa(q);
        if (q.next()) {
            // The status decides whether the row counts. With status "2" all three outputs are
            // filled; with "5" or an empty status the municipality and management type are
            // withheld too, so an empty status means that no output is usable.
            const QString s = records::fieldText(q.value(0), fields::Kind::Text);
            if (s == QLatin1String("1") || s == QLatin1String("2") || s == QLatin1String("3") ||
                s == QLatin1String("4")) {
                status = s;
                codMun = records::fieldText(q.value(1), fields::Kind::Text);
                tpGestao = records::fieldText(q.value(2), fields::Kind::Text);
            }
        }
        q.close();
    });
}

// ---- the module's own queries ------------------------------------------------------

QString TdmConsultas::BuscaDescClassificacao(const QString& servico, const QString& classificacao)
{
    QString r;
    protegido("BuscaDescClassificacao", [&] {
        // The values are bound in the order of the placeholders, which is the reverse of the
        // method's own parameters: classificacao goes first, servico second. Swapping them would
        // still run but would search the wrong columns.
        r = primeiroTexto(transacaoConsultas(),
                  QStringLiteral("select descricao from nmorv018 where codclaserv = ? and codservico = ?"),
                  {classificacao, servico});
    });
    return r;
}

QString TdmConsultas::BuscaIdentEnderecoCompl(const QString& unidadeId, const QString& codEndCompl)
{
    QString r;
    protegido("BuscaIdentEnderecoCompl", [&] {
        r = primeiroTexto(transacaoConsultas(),
                  QStringLiteral("select identificacao from lmorv056 where unidade_id = ? and cod_endcompl = ?"),
                  {unidadeId, codEndCompl});
    });
    return r;
}

QString TdmConsultas::BuscaNomeFantaNacional(const QString& kuve)
{
    QString r;
    protegido("BuscaNomeFantaNacional", [&] {
        r = primeiroTexto(transacaoConsultas(), QStringLiteral("select nome_fanta from lmorv062 where kuve = ?"), {kuve});
    });
    return r;
}

QString TdmConsultas::BuscaDescNaturezaJuridica(const QString& codigo)
{
    QString r;
    protegido("BuscaDescNaturezaJuridica", [&] {
        r = primeiroTexto(transacaoConsultas(),
                  QStringLiteral("select ds_natureza_jur from nmorv085 where co_natureza_jur = ?"), {codigo});
    });
    return r;
}

// The code part does not depend on the lookup: an unknown 2062 still gives "206-2 - " with nothing
// after it, and an empty code gives "- - ". A caller that wants no text for an empty code must
// test for that first.
QString TdmConsultas::FormataNaturezaJuridica(const QString& codigo)
{
    // 2062 reads "206-2 - " and the description.
    return codigo.left(3) + QLatin1Char('-') + codigo.mid(3, 1) + QStringLiteral(" - ") +
           BuscaDescNaturezaJuridica(codigo);
}

// The history test stands before the guarded block, so no query is run in that case. The caller
// receives the same empty text as for a kuve without a criterion and cannot tell the two apart.
QString TdmConsultas::BuscaCriterioLotacao(const QString& kuve)
{
    // The national criteria are kept in the main database only: a closed
    // competence has none to show.
    if (bancoConsultas() == schema::DatabaseId::History)
        return {};
    QString r;
    protegido("BuscaCriterioLotacao", [&] {
        r = primeiroTexto(transacaoConsultas(), QStringLiteral("select co_criterio_lotacao from nmorv097 where co_kuve = ?"),
                  {kuve});
    });
    return r;
}

QString TdmConsultas::BuscaNomeEmpresarialAdm(const QString& cnpj)
{
    QString r;
    protegido("BuscaNomeEmpresarialAdm", [&] {
        r = primeiroTexto(transacaoConsultas(), QStringLiteral("select no_empresarial from nmorv101 where nu_cnpj_adm = ?"),
                  {cnpj});
    });
    return r;
}

QString TdmConsultas::BuscaNaturezaJurAdm(const QString& cnpj)
{
    QString r;
    protegido("BuscaNaturezaJurAdm", [&] {
        r = primeiroTexto(transacaoConsultas(), QStringLiteral("select co_natureza_jur from nmorv101 where nu_cnpj_adm = ?"),
                  {cnpj});
    });
    return r;
}

// Works in two steps on two databases: the postal-code base gives the municipality, and nmorv005
// then gives its state. A municipality that is missing from nmorv005 leaves codMun filled and uf
// empty, so the two outputs must be tested separately.
void TdmConsultas::BuscaMunicipioUFPorCep(const QString& cep, QString& codMun, QString& uf)
{
    codMun.clear();
    uf.clear();
    protegido("BuscaMunicipioUFPorCep", [&] {
        m_dm.TransacaoCep(true);
        // The postal-code transaction has to be ended on both paths. The catch block ends it and
        // passes the exception on, so that protegido still deals with the failure under this
        // routine's name.
        try {
            codMun = primeiroTexto(m_dm.ibTCep(), QStringLiteral("select cod_mun from lmorv001 where cod_cep = ?"), {cep});
        } catch (...) {
            m_dm.TransacaoCep(false);
            throw;
        }
        // Ended before the second query, which runs in another transaction and needs just the code
        // already copied into codMun.
        m_dm.TransacaoCep(false);
        if (!codMun.isEmpty())
            uf = primeiroTexto(transacaoConsultas(), QStringLiteral("select uf from nmorv005 where cod_mun = ?"), {codMun});
    });
}

// ---- the mental-health lists' national lookups --------------------------------------

QString TdmConsultas::BuscaNomeOng(const QString& cnpj)
{
    QString r;
    protegido("BuscaNomeOng", [&] {
        // Company name and trade name come back as one text, such as "A / B". In SQL a
        // concatenation with a null part is null, so the combined text needs both names to be
        // present.
        r = primeiroTexto(m_dm.ibtConsultas(),
                  QStringLiteral("select trim(no_razao_social_ong) || ' / ' || trim(no_fantasia_ong)"
                                 " from nmorv087 where nu_cnpj_ong = ?"),
                  {cnpj});
    });
    return r;
}

QString TdmConsultas::BuscaNomeFantaRef(const QString& kuve)
{
    QString r;
    protegido("BuscaNomeFantaRef", [&] {
        r = primeiroTexto(m_dm.ibtConsultas(), QStringLiteral("select nome_fanta from nmorv082 where kuve = ?"), {kuve});
    });
    return r;
}

// Returns the trade name and hands the professional's data back through the six references. They
// are written when a row is found; without one they keep the values the caller passed in, unlike
// the lookups here that clear their outputs first. The return value is empty in that case.
QString TdmConsultas::BuscaProfRef(const QString& kuve, QString& cpf, QString& nome, QString& email,
                                   QString& telefone, QString& cartao, QString& cargaHoraria)
{
    QString nomeFanta;
    protegido("BuscaProfRef", [&] {
        db::Query& q = consulta(m_dm.ibtConsultas(),
                                QStringLiteral("select nome_fanta, co_cpf, no_profissional, ch_total, co_jux,"
                                               " no_email, nu_telefone from nmorv088 where kuve = ?"));
        vincula(q, 0, kuve);
        executa(q);
        if (q.next()) {
            // The indexes follow the select list, not the parameter order: the hours are column 3
            // and the e-mail is column 5. Inserting a column in the select shifts every index
            // after it.
            auto campo = [&q](int i) { return records::fieldText(q.value(i), fields::Kind::Text); };
            nomeFanta = campo(0);
            cpf = campo(1);
            nome = campo(2);
            cargaHoraria = campo(3);
            cartao = campo(4);
            email = campo(5);
            telefone = campo(6);
        }
        q.close();
    });
    return nomeFanta;
}

// ---- the teams' lookups -------------------------------------------------------------

QString TdmConsultas::BuscaAreaEquipe(const QString& codMun, const QString& codArea, QString& segmento)
{
    // Both texts come from one row, so the area name and its segment belong together. The segment
    // is cleared beforehand and the area starts empty, hence an unknown area answers with both
    // empty.
    QString area;
    segmento.clear();
    protegido("BuscaAreaEquipe", [&] {
        db::Query& q = consulta(transacaoConsultas(),
                                QStringLiteral("select ds_area, cd_segmento from lmorv041 where cod_mun = ? and cod_area = ?"));
        vincula(q, 0, codMun);
        vincula(q, 1, codArea);
        executa(q);
        if (q.next()) {
            area = records::fieldText(q.value(0), fields::Kind::Text);
            segmento = records::fieldText(q.value(1), fields::Kind::Text);
        }
        q.close();
    });
    return area;
}

QString TdmConsultas::BuscaDescSubTipoEquipe(const QString& codigo)
{
    QString r;
    protegido("BuscaDescSubTipoEquipe", [&] {
        r = primeiroTexto(m_dm.ibtConsultas(),
                  QStringLiteral("select ds_sub_tipo_equipe from nmorv095 where co_sub_tipo_equipe = ?"), {codigo});
    });
    return r;
}

QString TdmConsultas::BuscaDescMotivoDesativEquipe(const QString& codigo)
{
    QString r;
    protegido("BuscaDescMotivoDesativEquipe", [&] {
        r = primeiroTexto(m_dm.ibtConsultas(),
                  QStringLiteral("select ds_motivo_desativ from nmorv053 where cd_motivo_desativ = ?"), {codigo});
    });
    return r;
}

QString TdmConsultas::BuscaDescTipoDesativEquipe(const QString& codigo)
{
    QString r;
    protegido("BuscaDescTipoDesativEquipe", [&] {
        r = primeiroTexto(m_dm.ibtConsultas(), QStringLiteral("select ds_tp_desativ from nmorv050 where cd_tp_desativ = ?"),
                  {codigo});
    });
    return r;
}

namespace {

// The five conditions together form the bond key, and BuscaCargaHorariaVinculo binds its values in
// exactly this order. The join to lmorv018 adds no column, but it drops a bond whose professional
// has no row there. Distinct merges rows with the same three hour values.
const QString kCargaHoraria = QStringLiteral(
    "select distinct v.cg_horaamb, v.cghorahosp, v.cghoraoutr from lmorv021 v"
    " join lmorv018 p on p.prof_id = v.prof_id"
    " where v.unidade_id = ? and v.prof_id = ? and v.cod_cbo = ? and v.ind_vinc = ? and v.tp_puv_nao_puv = ?");

}  // namespace

// Gives the three hour values as stored text, without checking that they are numbers;
// BuscaCargaHorariaVinculoRef does that check. Where several different rows match, the first one
// fetched is used, since the query sets no order.
void TdmConsultas::BuscaCargaHorariaVinculo(const QString& unidadeId, const QString& profId, const QString& cbo,
                                            const QString& indVinc, const QString& tpPuv, QString& ambulatorial,
                                            QString& hospitalar, QString& outras)
{
    ambulatorial.clear();
    hospitalar.clear();
    outras.clear();
    protegido("BuscaCargaHorariaVinculo", [&] {
        db::Query& q = consulta(transacaoConsultas(), kCargaHoraria);
        // The position in this list is the placeholder's position in kCargaHoraria, so the two
        // must be changed together.
        const QList<db::Value> chave = {unidadeId, profId, cbo, indVinc, tpPuv};
        for (int i = 0; i < chave.size(); ++i)
            vincula(q, i, chave.at(i));
        executa(q);
        if (q.next()) {
            ambulatorial = records::fieldText(q.value(0), fields::Kind::Text);
            hospitalar = records::fieldText(q.value(1), fields::Kind::Text);
            outras = records::fieldText(q.value(2), fields::Kind::Text);
        }
        q.close();
    });
}

// Adds up the hours that BuscaCargaHorariaVinculo reads. An unknown bond gives the empty text
// rather than "0", because its three values stay empty and the empty text does not convert to a
// number.
QString TdmConsultas::BuscaCargaHorariaVinculoRef(const QString& unidadeId, const QString& profId, const QString& cbo,
                                                  const QString& indVinc, const QString& tpPuv)
{
    QString ambulatorial, hospitalar, outras;
    BuscaCargaHorariaVinculo(unidadeId, profId, cbo, indVinc, tpPuv, ambulatorial, hospitalar, outras);
    // The total only when all three are whole numbers.
    int total = 0;
    // Hours "20", "10" and "0" give "30". With "20", "" and "0" the second conversion fails and
    // the partial sum of 20 is discarded.
    for (const QString& h : {ambulatorial, hospitalar, outras}) {
        bool ok = false;
        total += h.toInt(&ok);
        if (!ok)
            return QString();
    }
    return QString::number(total);
}

// Just the stored value "1" counts as yes. A bond that is not found, an empty field and a failure
// answered outside a load all come out as false.
bool TdmConsultas::VinculoEhResidente(const QString& unidadeId, const QString& profId, const QString& cbo,
                                      const QString& indVinc, const QString& tpPuv)
{
    QString residente;
    protegido("VinculoEhResidente", [&] {
        residente = primeiroTexto(transacaoConsultas(),
                          QStringLiteral("select tp_residente from lmorv021 where unidade_id = ? and prof_id = ?"
                                         " and cod_cbo = ? and ind_vinc = ? and tp_puv_nao_puv = ?"),
                          {unidadeId, profId, cbo, indVinc, tpPuv});
    });
    return residente == QLatin1String("1");
}

// The return value tells whether the cpf was found and municipio receives the code. It is cleared
// first, so a miss cannot leave the municipality of an earlier cpf behind.
bool TdmConsultas::BuscaMunProgramaA(const QString& cpf, QString& municipio)
{
    bool achou = false;
    municipio.clear();
    protegido("BuscaMunProgramaA", [&] {
        achou = acha(transacaoConsultas(), QStringLiteral("select co_municipio from nmorv089 where nu_cpf = ?"), {cpf},
                     municipio);
    });
    return achou;
}

// Works like BuscaMunProgramaA on a different table. The two searches are independent, so a cpf
// may be found by both, by one or by neither.
bool TdmConsultas::BuscaMunProgramaB(const QString& cpf, QString& municipio)
{
    bool achou = false;
    municipio.clear();
    protegido("BuscaMunProgramaB", [&] {
        achou = acha(transacaoConsultas(), QStringLiteral("select co_municipio from nmorv096 where nu_cpf = ?"), {cpf},
                     municipio);
    });
    return achou;
}
