#pragma once
// ConsultasAdvertencia: every statement of the warning rule sets. One object
// lives for one rule-set call (one pass over one record). Reads run in the
// call's consistency read transaction, each read whole before the next one
// starts, so no lookup closes another's cursor or restarts the transaction
// under it.
//
// Per-pass cache: a lookup asked again with the same parameters within the
// pass is answered from memory. The warning rule sets write nothing, so
// nothing they read changes under them.
//
// A lookup that cannot run throws db::DbError; ultimoSql() then gives the
// statement's text for the message the rule set shows.
#include <QHash>
#include <QVariant>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace db
{
class Value;
}

namespace consiste
{

class Contexto;

class ConsultasAdvertencia
{
public:
    explicit ConsultasAdvertencia(Contexto& ctx);

    Contexto& contexto() const { return m_ctx; }
    QString ultimoSql() const { return m_ultimoSql; }
    int executadas() const { return m_executadas; }
    int doCache() const { return m_doCache; }

    // ---- competences, postal codes, lists of the foundation ---------------------------
    QString CompetenciaAtual();  // "YYYYMM", newest KUVEHIST
    // 1: no LMORV049 row for the code; 2: its cmpt_final before the open competence; 3: otherwise.
    int BuscaCompetenciaFinal(const QString& kuve);
    // The municipality of a postal code (empty when unknown or, with an
    // expected municipality, a different one).
    QString MunicipioPorCep(const QString& cep, const QString& esperado);

    // ---- establishment --------------------------------------------------------------------
    bool ServicoEspecializado(const QString& unidadeId, const QString& servico, const QString& classe,
                              const QString& ambPuv, const QString& hospPuv);
    bool ServicoContratado(const QString& unidadeId, const QString& servico, const QString& classe);
    bool EstabelecimentoDoCodigo(const QString& kuve);
    bool VinculoCboNoCodigo(const QString& cbo, const QString& kuve);
    bool CooperadoNacional(const QString& cbo, const QString& kuve);
    // co_municipio of programme list B for a CPF; nullopt when not listed.
    std::optional<QString> MunicipioProgramaB(const QString& cpf);
    // A national bond of the CPF and occupation outside the municipality (LMORV048).
    bool VinculoOutroMunicipio(const QString& cpf, const QString& cbo, const QString& codMun);
    bool CodigoComServico100(const QString& kuve);
    bool VinculoNoCodigo(const QString& profId, const QString& kuve);
    bool VinculoForaDeEquipe(const QString& cbo, const QString& profId);
    bool VinculoComIndicador(const QString& unidadeId, const QStringList& indicadores);
    bool ListaTcep(const QString& kuve);
    bool VinculoNaoPuv(const QString& unidadeId);
    // The occupation held by a bond of the establishment: whole when 6
    // characters long, else as a prefix.
    bool VinculoComCbo(const QString& cbo, const QString& unidadeId);
    bool ExisteEstabTab050(const QString& kuve);
    bool OutroEstabComCpf(const QString& cpf, const QString& unidadeId);
    int CbosDistintos(const QString& unidadeId, const QStringList& cbos);
    bool SituacaoNacional2(const QString& kuve, const QString& competencia);
    // The occupations of one group of a service's national occupation list, in table order.
    QStringList OcupacoesDoGrupo(const QString& servico, const QString& classe, int grupo);

    // ---- professional ------------------------------------------------------------------------
    bool MembroEquipeNoEstab(const QString& unidadeId, const QString& profId);
    // Critica_CB of the first NMORV048 row whose cbo contains the occupation.
    std::optional<QString> CriticaConselho(const QString& cbo);
    bool EstabComConvenioPuv(const QString& unidadeId);
    std::optional<QString> EscolaridadeCbo(const QString& cbo);
    bool EstabComServico100Basico(const QString& unidadeId);
    bool MembroEquipeSaudeFamilia(const QString& profId);
    QString NomeMedicoCrm(const QString& uf, const QString& crm);
    struct VinculoEsfera {
        QString kuve, codEsfadm, indVinc;
    };
    QList<VinculoEsfera> VinculosForaDaEsfera(const QString& profId);
    bool CpfNaLista080(const QString& cpf);
    bool CpfNaLista068(const QString& cpf);
    // Establishments whose register code a bond list names for the CPF, in
    // id order; with `artigo`, those without a justification of that article.
    QStringList EstabsDaListaNacional(const QString& tabela, const QString& cpf, const QString& profId,
                                      const QString& artigo);
    QStringList EstabsDosVinculos(const QString& profId);

private:
    // A lookup of the library's data module, answered once per pass.
    template <typename T, typename F>
    T lembra(const QString& nome, const QStringList& chave, F&& consulta);
    QList<QStringList> linhas(const QString& sql, const QList<db::Value>& params);
    bool existe(const QString& sql, const QList<db::Value>& params) { return !linhas(sql, params).isEmpty(); }

    Contexto& m_ctx;
    QHash<QString, QList<QStringList>> m_cache;
    QHash<QString, QString> m_ceps;
    QHash<QString, QVariant> m_lembrados;
    std::optional<QString> m_competencia;
    QString m_ultimoSql;
    int m_executadas = 0;
    int m_doCache = 0;
};

}  // namespace consiste
