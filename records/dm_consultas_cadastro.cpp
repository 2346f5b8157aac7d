// TdmConsultas: the registration checks (Boolean answers) and the
// description lookups the register forms call while the user types, and the
// postal-code and municipality lookups. Every value is a bound parameter.
//
// Outside a load a database failure is logged and answered as "not found"
// (false, or the empty text); the checks that restart the read transaction
// and cannot answer as their table says when that fails.
#include "foundation/desativacao.h"
#include "foundation/dm_consultas.h"

#include "foundation/dm_main.h"
#include "foundation/system_functions.h"
#include "foundation/types/cadastro_records.h"
#include "platform/db/query.h"
#include "records/referencias_profissional.h"
#include "records/row_reader.h"

using records::RowReader;

namespace {

// Whether `parte` occurs inside `texto`; the empty text occurs nowhere.
bool ocorreEm(const QString& parte, QStringView texto)
{
    // The emptiness test is needed because QStringView::contains finds an empty text in any text,
    // which would make a missing value pass as allowed.
    return !parte.isEmpty() && texto.contains(parte);
}

}  // namespace

// ---- checks ----------------------------------------------------------------------

bool TdmConsultas::ExisteUF(const QString& uf)
{
    // The state is looked for among the municipality rows, so it exists here as soon as one row of
    // nmorv005 carries it.
    bool achou = false;
    protegido("ExisteUF", [&] {
        achou = existe(transacaoConsultas(), QStringLiteral("select uf from nmorv005 where uf = ?"), {uf});
    });
    return achou;
}

// Answers true unless the table speaks against it: a failed restart, an occupation without a row
// and a failed query outside a load all leave the pair compatible. OrgaoEmissorCompativelCbo
// treats a failure the other way.
bool TdmConsultas::EscolaridadeCompativelCbo(const QString& cbo, const QString& escolaridade)
{
    if (!m_dm.TransacaoConsulta(true))
        return true;
    bool compativel = true;
    protegido("EscolaridadeCompativelCbo", [&] {
        QString permitidas;
        // Once the occupation has a row, its list decides: the level must occur in that text. An
        // empty level or an empty list therefore gives false, whereas a missing row leaves the
        // initial true.
        if (acha(transacaoConsultas(), QStringLiteral("select codescolar_mv from nmorv045 where cod_cbo = ?"), {cbo},
                 permitidas))
            compativel = ocorreEm(escolaridade, permitidas);
    });
    m_dm.TransacaoConsulta(false);
    return compativel;
}

// An occupation that no row mentions accepts any issuing body. As soon as one row mentions it,
// some row must name the given body and be marked "S". A failed query gives false through ok, even
// though the reason is not an incompatibility.
bool TdmConsultas::OrgaoEmissorCompativelCbo(const QString& cbo, const QString& orgao)
{
    m_dm.TransacaoConsulta(true);  // a failed restart lets the query start its own
    bool compativel = false;
    const bool ok = protegido("OrgaoEmissorCompativelCbo", [&] {
        // The occupation is searched inside the cbo column, so one row can cover several
        // occupations. The wildcards are joined to the placeholder in SQL, which keeps the value
        // itself a bound parameter.
        db::Query& q = consulta(transacaoConsultas(),
                                QStringLiteral("select cod_crm, critica_cb from nmorv048 where cbo like '%' || ? || '%'"));
        vincula(q, 0, cbo);
        executa(q);
        bool algumaLinha = false;
        while (q.next()) {
            algumaLinha = true;
            // With an empty orgao no row can match, so the loop runs to the end and the answer is
            // false if there was a row at all. The first match is enough and stops the reading.
            if (records::fieldText(q.value(1), fields::Kind::Text) == QLatin1String("S") && !orgao.isEmpty() &&
                records::fieldText(q.value(0), fields::Kind::Text) == orgao) {
                compativel = true;
                break;
            }
        }
        q.close();
        // Told apart from "rows but no match" by algumaLinha; testing compativel alone could not
        // separate the two cases.
        if (!algumaLinha)
            compativel = true;
    });
    m_dm.TransacaoConsulta(false);
    return ok && compativel;
}

// True means that the query ran and found no logconsist row for this machine, identified by the
// serial number of volume C. A failure outside a load answers false, as if a row were present.
bool TdmConsultas::MaquinaSemConsistenciaAberta()
{
    m_dm.TransacaoConsulta(true);  // a failed restart lets the query start its own
    // Starts at true so that an interrupted query cannot be read as proof that nothing is open; ok
    // covers the same case in the return.
    bool aberta = true;
    const bool ok = protegido("MaquinaSemConsistenciaAberta", [&] {
        aberta = existe(transacaoConsultas(), QStringLiteral("select 1 from logconsist where versao = ?"),
                        {NumeroSerieVolume(QStringLiteral("C"))});
    });
    m_dm.TransacaoConsulta(false);
    return ok && !aberta;
}

bool TdmConsultas::ExisteAgenciaDoBanco(const QString& banco)
{
    m_dm.TransacaoConsulta(true);  // a failed restart lets the query start its own
    bool achou = false;
    protegido("ExisteAgenciaDoBanco", [&] {
        achou = existe(transacaoConsultas(), QStringLiteral("select 1 from lmorv024 where cod_banco = ?"),
                       {banco.trimmed()});
    });
    m_dm.TransacaoConsulta(false);
    return achou;
}

namespace {

// The optional conditions of a bond key: each only when its value is given.
void condicoesDoVinculo(QString& sql, QList<db::Value>& parametros, QStringView alias,
                        std::initializer_list<std::pair<const char*, QString>> condicoes)
{
    // A value of nothing but blanks counts as not given, and its column is then not compared at
    // all. The text is appended and the value added in the same pass, which keeps placeholders and
    // parameters in step. With cod_cbo given, ind_vinc empty and tp_puv_nao_puv "1", two
    // conditions and two values are added.
    for (const auto& [coluna, valor] : condicoes) {
        if (valor.trimmed().isEmpty())
            continue;
        // The value is bound as received, since trimming serves the test alone. Alias and column
        // become part of the SQL text and must come from fixed names in the code.
        sql += QStringLiteral(" and %1.%2 = ?").arg(alias, QLatin1String(coluna));
        parametros << valor;
    }
}

}  // namespace

// Looks for the date on which a professional left a team. The bond fields narrow the search when
// they are given, so with all of them empty any team entry of the professional can answer. The
// establishment is a property of the team, which is why lmorv037 is joined.
bool TdmConsultas::BuscaDesligamentoProfEquipe(const QString& profId, const QString& cbo, const QString& indVinc,
                                               const QString& tpPuv, const QString& unidadeId, QString& dtDesligamento)
{
    dtDesligamento.clear();
    bool achou = false;
    protegido("BuscaDesligamentoProfEquipe", [&] {
        QString sql = QStringLiteral("select a.dt_desligamento from lmorv038 a join lmorv037 b"
                                     " on b.cod_mun = a.cod_mun and b.cod_area = a.cod_area"
                                     " and b.seq_equipe = a.seq_equipe where a.prof_id = ?");
        QList<db::Value> parametros = {profId};
        // The professional is already the first parameter, so these conditions must be appended
        // after it, first those on alias a and then the one on b. Another order of the calls is
        // possible only because each call extends the text and the list together.
        condicoesDoVinculo(sql, parametros, u"a", {{"cod_cbo", cbo}, {"ind_vinc", indVinc}, {"tp_puv_nao_puv", tpPuv}});
        condicoesDoVinculo(sql, parametros, u"b", {{"unidade_id", unidadeId}});
        achou = acha(m_dm.ibtConsultas(), sql, parametros, dtDesligamento);
    });
    return achou;
}

// Checks one structure after another from the shared list in records and stops at the first that
// names the professional. An added entry in that list is covered here without a change, provided
// its table has the columns tp_puv_nao_puv and unidade_id.
bool TdmConsultas::ProfEmResidOuAcolhimento(const QString& profId, const QString& cbo, const QString& indVinc,
                                            const QString& tpPuv, const QString& unidadeId)
{
    bool achou = false;
    protegido("ProfEmResidOuAcolhimento", [&] {
        for (const records::EstruturaComProfissional& e : records::EstruturasComProfissional()) {
            // Table and column names cannot be bound, so they are placed in the text from the list
            // entry; the professional's id remains a parameter.
            QString sql = QStringLiteral("select 1 from %1 a where a.%2 = ?")
                              .arg(QLatin1String(e.tabela), QLatin1String(e.profissional));
            QList<db::Value> parametros = {profId};
            condicoesDoVinculo(sql, parametros, u"a",
                               {{e.cbo, cbo}, {e.vinculo, indVinc}, {"tp_puv_nao_puv", tpPuv},
                                {"unidade_id", unidadeId}});
            // The assignment inside the test keeps the hit for the caller. The return leaves the
            // lambda, not the method, and so ends the search.
            if ((achou = existe(m_dm.ibtConsultas(), sql, parametros)))
                return;
        }
    });
    return achou;
}

// The list is assigned when the search has finished, so a failure answered outside a load gives an
// empty list, the same as a professional without references. A caller that deletes on an empty
// list should know this.
QList<TReferenciaProfissional> TdmConsultas::ReferenciasAoProfissional(const QString& profId)
{
    QList<TReferenciaProfissional> referencias;
    m_dm.TransacaoConsulta(true);
    protegido("ReferenciasAoProfissional",
              [&] { referencias = records::ReferenciasAoProfissional(m_dm.ibtConsultas(), profId); });
    m_dm.TransacaoConsulta(false);
    return referencias;
}

bool TdmConsultas::ExisteHabilitacaoTipo1()
{
    bool achou = false;
    protegido("ExisteHabilitacaoTipo1", [&] {
        achou = existe(m_dm.ibtConsultas(),
                       QStringLiteral("select 1 from lmorv045 a join nmorv051 b on a.co_habilitacao = b.cd_habilitacao"
                                      " where b.tp_habilitacao = '1'"),
                       {});
    });
    return achou;
}

// Just "S" means yes. An occupation that is unknown or has another mark gives false.
bool TdmConsultas::CboEhDaSaude(const QString& cbo)
{
    m_dm.TransacaoConsulta(true);  // a failed restart lets the query start its own
    QString saude;
    protegido("CboEhDaSaude", [&] {
        saude = primeiroTexto(transacaoConsultas(), QStringLiteral("select tp_cbo_saude from nmorv026 where cod_cbo = ?"), {cbo});
    });
    m_dm.TransacaoConsulta(false);
    return saude == QLatin1String("S");
}

// Turns the stored list of spheres into a yes or no for two known lists and lets everything else
// pass. With "01;02;03" the sphere "02" is accepted and "04" refused; with "04" it is the reverse.
// A pair without a row is not restricted.
bool TdmConsultas::VinculacaoCompativelEsfera(const QString& vinculacao, const QString& tipo, const QString& esfera)
{
    QString esferas;
    protegido("VinculacaoCompativelEsfera", [&] {
        esferas = primeiroTexto(m_dm.ibtConsultas(),
                        QStringLiteral("select tp_esfadm from nmorv057 where cd_vinculacao = ? and tp_vinculo = ?"),
                        {vinculacao, tipo});
    });
    // The list is compared as a whole text, so the same spheres in another order or with another
    // separator would fall through to the final true.
    if (esferas == QLatin1String("01;02;03"))
        return esfera != QLatin1String("04");
    if (esferas == QLatin1String("04"))
        return esfera == QLatin1String("04");
    return true;  // "01;02;03;04", any other value, or none
}

// The condition for a deactivated establishment comes from desativacao::sqlDesativado, so this
// check follows that shared definition. It is joined after "and" and must fit there as a condition
// without parameters, because just the kuve is bound.
bool TdmConsultas::EstabDesabilitado(const QString& kuve)
{
    bool achou = false;
    protegido("EstabDesabilitado", [&] {
        achou = existe(transacaoConsultas(),
                       QStringLiteral("select 1 from lmorv004 where kuve = ? and ") + desativacao::sqlDesativado(),
                       {kuve.trimmed()});
    });
    return achou;
}

bool TdmConsultas::CpfNaLista075(const QString& cpf)
{
    bool achou = false;
    protegido("CpfNaLista075", [&] {
        achou = existe(m_dm.ibtConsultas(), QStringLiteral("select cpf_prof from nmorv075 where cpf_prof = ?"), {cpf});
    });
    return achou;
}

bool TdmConsultas::CpfNaLista077(const QString& cpf)
{
    bool achou = false;
    protegido("CpfNaLista077", [&] {
        achou = existe(m_dm.ibtConsultas(), QStringLiteral("select cpf_prof from nmorv077 where cpf_prof = ?"), {cpf});
    });
    return achou;
}

bool TdmConsultas::ExisteTipoUnidade70()
{
    bool achou = false;
    protegido("ExisteTipoUnidade70", [&] {
        achou = existe(m_dm.ibtConsultas(), QStringLiteral("select tp_unid_id from lmorv004 where tp_unid_id = '70'"),
                       {});
    });
    return achou;
}

// ---- lookups by document and key ---------------------------------------------------

void TdmConsultas::BuscaEstabDuplicado(int tipo, const QString& valor, const QString& unidadeIdExcluida,
                                       QStringList& nomes)
{
    // Collects the names of the establishments that already hold the given value, one entry per
    // row. An empty list means no duplicate, an unknown tipo or a failure answered outside a load.
    nomes.clear();
    // Maps the caller's number to a fixed column name, so no outside text reaches the SQL. A
    // number without an entry, such as 7, ends the method before any query.
    static const QHash<int, QString> colunas = {{2, QStringLiteral("kuve")},     {3, QStringLiteral("cnpj")},
                                                {4, QStringLiteral("cpf")},      {5, QStringLiteral("nome_fanta")},
                                                {6, QStringLiteral("r_social")}, {8, QStringLiteral("cod_qorpuv")}};
    const auto coluna = colunas.constFind(tipo);
    if (coluna == colunas.constEnd())
        return;
    protegido("BuscaEstabDuplicado", [&] {
        QString sql = QStringLiteral("select nome_fanta from lmorv004 where %1 = ?").arg(*coluna);
        // Used when an existing establishment is being edited, which would otherwise be reported
        // as a duplicate of itself. The same test must guard the binding of parameter 1, or the
        // values would not match the placeholders.
        if (!unidadeIdExcluida.isEmpty())
            sql += QStringLiteral(" and unidade_id <> ?");
        db::Query& q = consulta(transacaoConsultas(), sql);
        vincula(q, 0, valor);
        if (!unidadeIdExcluida.isEmpty())
            vincula(q, 1, unidadeIdExcluida);
        executa(q);
        while (q.next())
            nomes << records::fieldText(q.value(0), fields::Kind::Text);
        q.close();
    });
}

// Both outputs are cleared before the restart is tried, so they are empty whenever false is
// returned for that reason. If several rows share the cpf, the sort makes the one with the first
// prof_id answer each time.
bool TdmConsultas::BuscaProfPorCpf(const QString& cpf, QString& nome, QString& profId)
{
    nome.clear();
    profId.clear();
    if (!m_dm.TransacaoConsulta(true))
        return false;
    bool achou = false;
    protegido("BuscaProfPorCpf", [&] {
        db::Query& q = consulta(transacaoConsultas(),
                                QStringLiteral("select prof_id, nome_prof from lmorv018 where cpf_prof = ? order by prof_id"));
        vincula(q, 0, cpf);
        executa(q);
        if ((achou = q.next())) {
            profId = records::fieldText(q.value(0), fields::Kind::Text);
            nome = records::fieldText(q.value(1), fields::Kind::Text);
        }
        q.close();
    });
    m_dm.TransacaoConsulta(false);
    return achou;
}

// The document number is matched together with its issuing body, as the same number may be issued
// by several. The first prof_id decides between several hits, as in BuscaProfPorCpf, but here the
// read transaction is not restarted.
bool TdmConsultas::BuscaProfPorIdentidade(const QString& orgao, const QString& numero, QString& nome, QString& cpf)
{
    nome.clear();
    cpf.clear();
    bool achou = false;
    protegido("BuscaProfPorIdentidade", [&] {
        db::Query& q = consulta(transacaoConsultas(),
                                QStringLiteral("select cpf_prof, nome_prof from lmorv018"
                                               " where codorgemis = ? and num_ident = ? order by prof_id"));
        vincula(q, 0, orgao);
        vincula(q, 1, numero);
        executa(q);
        if ((achou = q.next())) {
            cpf = records::fieldText(q.value(0), fields::Kind::Text);
            nome = records::fieldText(q.value(1), fields::Kind::Text);
        }
        q.close();
    });
    return achou;
}

// A failed restart answers empty without a query, while the reverse lookup BuscaCodigoEstab goes
// on and lets the query start its own transaction.
QString TdmConsultas::BuscaUnidadeIdPorCodigo(const QString& kuve)
{
    if (!m_dm.TransacaoConsulta(true))
        return QString();
    QString r;
    protegido("BuscaUnidadeIdPorCodigo", [&] {
        r = primeiroTexto(transacaoConsultas(), QStringLiteral("select unidade_id from lmorv004 where kuve = ?"), {kuve});
    });
    m_dm.TransacaoConsulta(false);
    return r;
}

QString TdmConsultas::BuscaCodigoEstab(const QString& unidadeId)
{
    m_dm.TransacaoConsulta(true);  // a failed restart lets the query start its own
    QString r;
    protegido("BuscaCodigoEstab", [&] {
        r = primeiroTexto(transacaoConsultas(), QStringLiteral("select kuve from lmorv004 where unidade_id = ?"), {unidadeId});
    });
    m_dm.TransacaoConsulta(false);
    return r;
}

QString TdmConsultas::BuscaDataAtuEstab(const QString& unidadeId)
{
    QString r;
    protegido("BuscaDataAtuEstab", [&] {
        r = primeiroTexto(transacaoConsultas(), QStringLiteral("select data_atu from lmorv004 where unidade_id = ?"), {unidadeId});
    });
    return r;
}

// Gives code and description in one text, such as "01-X" for code 01 with description X. The
// condition on cod_esfadm acts as an inner join, so an establishment whose sphere is not in
// nmorv006 gives the empty text.
QString TdmConsultas::BuscaEsferaAdmEstab(const QString& kuve)
{
    QString r;
    protegido("BuscaEsferaAdmEstab", [&] {
        r = primeiroTexto(m_dm.ibtConsultas(),
                  QStringLiteral("select a.cod_esfadm || '-' || a.descricao from nmorv006 a, lmorv004 b"
                                 " where b.kuve = ? and a.cod_esfadm = b.cod_esfadm"),
                  {kuve});
    });
    return r;
}

QString TdmConsultas::BuscaRazaoSocialTerceiro(const QString& kuve)
{
    m_dm.TransacaoConsulta(true);  // a failed restart lets the query start its own
    QString r;
    protegido("BuscaRazaoSocialTerceiro", [&] {
        r = primeiroTexto(transacaoConsultas(), QStringLiteral("select razao_social from lmorv061 where kuve = ?"), {kuve});
    });
    m_dm.TransacaoConsulta(false);
    return r;
}

// Tries the establishments first and the provider table second. Both misses, and a failure
// answered outside a load, end in the fixed text, so the result is meant for display and cannot be
// tested for emptiness.
QString TdmConsultas::BuscaNomePrestador(const QString& codigo)
{
    QString nome;
    protegido("BuscaNomePrestador", [&] {
        // The length alone tells what kind of code it is: 7 characters search kuve, 14 cnpj and 11
        // cpf. Any other length, for example 10, skips lmorv004 and goes straight to the provider
        // table.
        const char* coluna = codigo.size() == 7 ? "kuve" : codigo.size() == 14 ? "cnpj" : codigo.size() == 11 ? "cpf" : nullptr;
        if (coluna)
            nome = primeiroTexto(transacaoConsultas(),
                         QStringLiteral("select nome_fanta from lmorv004 where %1 = ?").arg(QLatin1String(coluna)),
                         {codigo});
        if (nome.isEmpty())
            nome = primeiroTexto(transacaoConsultas(), QStringLiteral("select nome_prest from lmorvqor1 where cnpj_prest = ?"),
                         {codigo});
    });
    return nome.isEmpty() ? QStringLiteral("Não encontrado") : nome;
}

QString TdmConsultas::BuscaJustificativaVinculo(const QString& unidadeId, const QString& profId, const QString& artigo)
{
    QString r;
    protegido("BuscaJustificativaVinculo", [&] {
        r = primeiroTexto(transacaoConsultas(),
                  QStringLiteral("select ds_justificativa from lmorv074"
                                 " where unidade_id = ? and prof_id = ? and fl_artigo_port = ?"),
                  {unidadeId, profId, artigo});
    });
    return r;
}

// ---- municipalities and postal codes ---------------------------------------------

QString TdmConsultas::BuscaNomeMunicipio(const QString& codMun)
{
    QString r;
    protegido("BuscaNomeMunicipio", [&] {
        // A state's own row (code ending in 0000) is no municipality.
        r = primeiroTexto(m_dm.ibtConsultas(),
                  QStringLiteral("select nome_mun from nmorv005 where substring(cod_mun from 3 for 4) <> '0000'"
                                 " and cod_mun = ?"),
                  {codMun});
    });
    return r;
}

// Does not exclude the states' own rows as BuscaNomeMunicipio does, so a code ending in 0000 can
// still answer with its state.
QString TdmConsultas::BuscaUFMunicipio(const QString& codMun)
{
    QString r;
    protegido("BuscaUFMunicipio", [&] {
        r = primeiroTexto(transacaoConsultas(), QStringLiteral("select uf from nmorv005 where cod_mun = ?"), {codMun});
    });
    return r;
}

void TdmConsultas::BuscaNomeUFMunicipio(const QString& codMun, QString& nome, QString& uf)
{
    nome.clear();
    uf.clear();
    protegido("BuscaNomeUFMunicipio", [&] {
        db::Query& q = consulta(transacaoConsultas(), QStringLiteral("select nome_mun, uf from nmorv005 where cod_mun = ?"));
        vincula(q, 0, codMun);
        executa(q);
        if (q.next()) {
            nome = records::fieldText(q.value(0), fields::Kind::Text);
            uf = records::fieldText(q.value(1), fields::Kind::Text);
        }
        q.close();
    });
}

// The flag says who manages the read transaction. With true the caller already has one open and it
// is neither restarted nor ended here; with false the method does both. The return value must be
// tested, because a miss clears just cod_mun and leaves the other fields of the record as they
// were.
bool TdmConsultas::LeMunicipio(const QString& codMun, bool transacaoAberta, TMunicipio& municipio)
{
    municipio.cod_mun.clear();
    if (!transacaoAberta)
        m_dm.TransacaoConsulta(true);  // a failed restart lets the query start its own
    bool achou = false;
    protegido("LeMunicipio", [&] {
        // Select list and reader must use the same row map, as the map fixes which columns are
        // read into which fields. It is requested for the database being consulted at the moment.
        const records::RowMap& m = records::rowMapOf<TMunicipio>(bancoConsultas());
        db::Query& q = consulta(transacaoConsultas(),
                                QStringLiteral("select %1 from nmorv005 a where substring(a.cod_mun from 3 for 4) <> '0000'"
                                               " and a.cod_mun = ?")
                                    .arg(m.selectList(u"a")));
        vincula(q, 0, codMun);
        executa(q);
        if ((achou = q.next()))
            RowReader(m, q).read(municipio);
        q.close();
    });
    if (!transacaoAberta)
        m_dm.TransacaoConsulta(false);
    return achou;
}

// Gives an empty text for an unknown state, since QHash::value returns a default-constructed
// value. For "SP" it gives "355030". BuscaMunicipioPorCep compares these six-digit codes with
// those of the postal-code base, so both must keep that form.
QString TdmConsultas::CodigoCapitalUF(const QString& uf)
{
    static const QHash<QString, QString> capitais = {
        {"AC", "120040"}, {"AL", "270430"}, {"AM", "130260"}, {"AP", "160030"}, {"BA", "292740"}, {"CE", "230440"},
        {"DF", "530010"}, {"ES", "320530"}, {"GO", "520870"}, {"MA", "211130"}, {"MG", "310620"}, {"MS", "500270"},
        {"MT", "510340"}, {"PA", "150140"}, {"PB", "250750"}, {"PE", "261160"}, {"PI", "221100"}, {"PR", "410690"},
        {"RJ", "330455"}, {"RN", "240810"}, {"RO", "110020"}, {"RR", "140010"}, {"RS", "431490"}, {"SC", "420540"},
        {"SE", "280030"}, {"SP", "355030"}, {"TO", "172100"},
    };
    return capitais.value(uf);
}

// Finds the municipality of a postal code and returns its code, or its name when nome is true.
// verificacao adds a test: "P" and "N" filter on tp_pleno_origem and "C" demands the state
// capital. A municipality that fails its test gives the empty text, the same as an unknown postal
// code.
QString TdmConsultas::BuscaMunicipioPorCep(const QString& cep, const QString& municipioEsperado,
                                           const QString& verificacao, bool nome)
{
    // The hyphen is removed on a copy, so "01001-000" is searched as "01001000".
    const QString codigo = QString(cep).remove(QLatin1Char('-')).trimmed();
    QString encontrado;
    QString resultado;
    protegido("BuscaMunicipioPorCep", [&] {
        m_dm.TransacaoCep(true);
        try {
            encontrado = primeiroTexto(m_dm.ibTCep(), QStringLiteral("select cod_mun from lmorv001 where cod_cep = ?"), {codigo});
        } catch (...) {
            m_dm.TransacaoCep(false);
            throw;
        }
        m_dm.TransacaoCep(false);
        // Settles the plain request for a code: with "355030" expected and "330455" found, the
        // answer stays empty. When no name and no check is wanted, the method ends right after
        // this without reading nmorv005.
        if (municipioEsperado.isEmpty() || municipioEsperado == encontrado)
            resultado = encontrado;
        if (!nome && verificacao.isEmpty())
            return;
        QString sql = QStringLiteral("select cod_mun, nome_mun, uf from nmorv005 where cod_mun = ?");
        if (verificacao == QLatin1String("P"))
            sql += QStringLiteral(" and tp_pleno_origem = 'S'");
        else if (verificacao == QLatin1String("N"))
            sql += QStringLiteral(" and tp_pleno_origem = 'N'");
        // From here the municipality row alone decides, so the code taken above is dropped;
        // otherwise a row refused by "P" or "N" would still be answered.
        resultado.clear();
        db::Query& q = consulta(transacaoConsultas(), sql);
        vincula(q, 0, encontrado);
        executa(q);
        QString uf;
        if (q.next()) {
            resultado = records::fieldText(q.value(nome ? 1 : 0), fields::Kind::Text);
            uf = records::fieldText(q.value(2), fields::Kind::Text);
        }
        q.close();
        // Needs the state read from the row, so it can run only after the fetch. Without a row uf
        // is empty, but the result is empty then as well.
        if (verificacao == QLatin1String("C") && encontrado != CodigoCapitalUF(uf))
            resultado.clear();
    });
    return resultado;
}

// True requires a query that ran and found nothing. A failure answered outside a load gives false,
// so an unreachable base is not reported as empty.
bool TdmConsultas::BaseCepVazia()
{
    bool vazia = false;
    protegido("BaseCepVazia", [&] {
        m_dm.TransacaoCep(true);
        try {
            // One row is enough to know, so the query stops at the first instead of counting the
            // table.
            vazia = !existe(m_dm.ibTCep(), QStringLiteral("select first 1 1 from lmorv001"), {});
        } catch (...) {
            m_dm.TransacaoCep(false);
            throw;
        }
        m_dm.TransacaoCep(false);
    });
    return vazia;
}

// ---- domain descriptions --------------------------------------------------------------

QString TdmConsultas::descricaoDominio(const char* rotina, db::Transaction& transacao, const QString& sql,
                                       const QList<db::Value>& chave)
{
    // Shared body of the description lookups below. The caller chooses the transaction and passes
    // its own name for protegido; chave must hold one value per placeholder, in the same order.
    QString r;
    protegido(rotina, [&] { r = primeiroTexto(transacao, sql, chave); });
    return r;
}

QString TdmConsultas::BuscaDescTipoUnidade(const QString& codigo)
{
    return descricaoDominio("BuscaDescTipoUnidade", m_dm.ibtConsultas(),
                            QStringLiteral("select descricao from nmorv010 where tp_unid_id = ?"), {codigo});
}

QString TdmConsultas::BuscaDescMotivoDesab(const QString& codigo)
{
    return descricaoDominio("BuscaDescMotivoDesab", m_dm.ibtConsultas(),
                            QStringLiteral("select ds_motivo_desab from nmorv049 where cd_motivo_desab = ?"), {codigo});
}

QString TdmConsultas::BuscaDescUF(const QString& sigla)
{
    return descricaoDominio("BuscaDescUF", m_dm.ibtConsultas(),
                            QStringLiteral("select descricao from nmorv013 where sigla = ?"), {sigla});
}

QString TdmConsultas::BuscaDescTurno(const QString& codigo)
{
    return descricaoDominio("BuscaDescTurno", transacaoConsultas(),
                            QStringLiteral("select descricao from nmorv011 where cod_turnat = ?"), {codigo});
}

QString TdmConsultas::BuscaDescMotivoDeslig(const QString& codigo)
{
    return descricaoDominio("BuscaDescMotivoDeslig", m_dm.ibtConsultas(),
                            QStringLiteral("select ds_motivo_deslig from nmorv061 where cd_motivo_deslig = ?"), {codigo});
}

// The provider type depends on both the sphere and the tax retention, so one of them alone finds
// nothing. A failed restart gives the empty text without a query, whereas BuscaNomeAgencia carries
// on.
QString TdmConsultas::BuscaTipoPrestador(const QString& esfera, const QString& retencao)
{
    if (!m_dm.TransacaoConsulta(true))
        return QString();
    const QString r = descricaoDominio("BuscaTipoPrestador", transacaoConsultas(),
                                       QStringLiteral("select ds_prest from nmorv044 where cod_esfadm = ? and reten_trib = ?"),
                                       {esfera, retencao});
    m_dm.TransacaoConsulta(false);
    return r;
}

QString TdmConsultas::BuscaNomeAgencia(const QString& banco, const QString& agencia)
{
    m_dm.TransacaoConsulta(true);  // a failed restart lets the query start its own
    const QString r = descricaoDominio("BuscaNomeAgencia", transacaoConsultas(),
                                       QStringLiteral("select nome_agenc from lmorv024 where cod_banco = ? and num_agen = ?"),
                                       {banco, agencia});
    m_dm.TransacaoConsulta(false);
    return r;
}

// A bond indicator is six characters: category (1-2), type (3-4), subtype (5-6).
QString TdmConsultas::BuscaDescVinculacao(const QString& indVinc)
{
    // For "010203" the key is "01". An unknown category and a failure answered outside a load both
    // give the fixed text, while the type and subtype lookups below return empty.
    const QString r = descricaoDominio("BuscaDescVinculacao", m_dm.ibtConsultas(),
                                       QStringLiteral("select ds_vinculacao from nmorv056 where cd_vinculacao = ?"),
                                       {indVinc.left(2)});
    return r.isEmpty() ? QStringLiteral("Não Identificado") : r;
}

// A type code has meaning only within its category, so both parts are searched: "010203" gives
// "01" and "02". An indicator that is too short yields an empty part instead of an error.
QString TdmConsultas::BuscaDescTipoVinculo(const QString& indVinc)
{
    return descricaoDominio("BuscaDescTipoVinculo", m_dm.ibtConsultas(),
                            QStringLiteral("select ds_vinculo from nmorv057 where cd_vinculacao = ? and tp_vinculo = ?"),
                            {indVinc.left(2), indVinc.mid(2, 2)});
}

// Uses all three levels of the indicator: "010203" is searched as "01", "02" and "03".
QString TdmConsultas::BuscaDescSubTipoVinculo(const QString& indVinc)
{
    return descricaoDominio("BuscaDescSubTipoVinculo", m_dm.ibtConsultas(),
                            QStringLiteral("select ds_subvinculo from nmorv058"
                                           " where cd_vinculacao = ? and tp_vinculo = ? and tp_subvinculo = ?"),
                            {indVinc.left(2), indVinc.mid(2, 2), indVinc.mid(4, 2)});
}

// ---- records and lists -------------------------------------------------------------

bool TdmConsultas::LeBanco(const QString& banco, TBanco& registro)
{
    // The fields are cleared one by one so that a bank that is not found does not keep the data of
    // the one before.
    registro.cod_banco.clear();
    registro.descricao.clear();
    registro.data_atu.clear();
    m_dm.TransacaoConsulta(true);  // a failed restart lets the query start its own
    bool achou = false;
    protegido("LeBanco", [&] {
        const records::RowMap& m = records::rowMapOf<TBanco>(bancoConsultas());
        db::Query& q = consulta(transacaoConsultas(),
                                QStringLiteral("select %1 from lmorv023 a where a.cod_banco = ?").arg(m.selectList(u"a")));
        vincula(q, 0, banco);
        executa(q);
        if ((achou = q.next()))
            RowReader(m, q).read(registro);
        q.close();
    });
    m_dm.TransacaoConsulta(false);
    return achou;
}

// Fills the record from two tables: the branch row first, then the state's abbreviation. A branch
// whose state code is unknown still counts as found and just has an empty sigla_uf.
bool TdmConsultas::LeAgencia(const QString& banco, const QString& agencia, TAgencia& registro)
{
    registro.num_agen.clear();
    registro.nome_agenc.clear();
    registro.uf_agenc.clear();
    registro.sigla_uf.clear();
    registro.cod_banco.clear();
    registro.data_atu.clear();
    m_dm.TransacaoConsulta(true);  // a failed restart lets the query start its own
    bool achou = false;
    protegido("LeAgencia", [&] {
        const records::RowMap& m = records::rowMapOf<TAgencia>(bancoConsultas());
        db::Query& q = consulta(transacaoConsultas(), QStringLiteral("select %1 from lmorv024 a"
                                                                     " where a.cod_banco = ? and a.num_agen = ?")
                                                          .arg(m.selectList(u"a")));
        vincula(q, 0, banco);
        vincula(q, 1, agencia);
        executa(q);
        if ((achou = q.next()))
            RowReader(m, q).read(registro);
        // The first cursor is closed before the second query is run in the same transaction. The
        // state code is tested because a missing branch, or one without a state, leaves nothing to
        // look up.
        q.close();
        if (!registro.uf_agenc.isEmpty())
            registro.sigla_uf = primeiroTexto(transacaoConsultas(), QStringLiteral("select sigla from nmorv013 where uf = ?"),
                                      {registro.uf_agenc});
    });
    m_dm.TransacaoConsulta(false);
    return achou;
}

// An empty codigo or tipo means no restriction, so with both empty every program that has a
// description is listed.
void TdmConsultas::CarregaListaProgramas(const QString& codigo, const QString& tipo, QStringList& lista)
{
    lista.clear();
    m_dm.TransacaoConsulta(true);  // a failed restart lets the query start its own
    protegido("CarregaListaProgramas", [&] {
        // The fixed condition on descricao also lets each optional part begin with "and". The
        // parts are added in the same order as their values, which the loop then binds by
        // position.
        QString sql = QStringLiteral("select tp_prog, cod_prog, descricao from nmorv012 where descricao is not null");
        QList<db::Value> parametros;
        if (!tipo.isEmpty()) {
            sql += QStringLiteral(" and tp_prog = ?");
            parametros << tipo;
        }
        if (!codigo.isEmpty()) {
            sql += QStringLiteral(" and cod_prog = ?");
            parametros << codigo;
        }
        sql += QStringLiteral(" order by descricao");
        db::Query& q = consulta(transacaoConsultas(), sql);
        for (int i = 0; i < parametros.size(); ++i)
            vincula(q, i, parametros.at(i));
        executa(q);
        // Type, code and description are joined without a separator: "1", "02" and "ABC" become
        // "102ABC". Whoever splits an entry again must rely on the widths of the first two parts.
        while (q.next())
            lista << records::fieldText(q.value(0), fields::Kind::Text) + records::fieldText(q.value(1), fields::Kind::Text) +
                         records::fieldText(q.value(2), fields::Kind::Text);
        q.close();
    });
    m_dm.TransacaoConsulta(false);
}
