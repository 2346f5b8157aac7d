// TdmConsultas: the domain lists that fill the combo boxes of the forms
// and report options, as two parallel lists (codes, shown texts).
#include "foundation/dm_consultas.h"

#include "foundation/dm_consultas_busca_montador.h"
#include "foundation/error_log.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "schema/catalogue.h"

#include <optional>

namespace {

// One list kind. The table and its two columns are looked up in the schema
// catalogue; the condition is program text whose values are the
// parameters :p1 and :p2, taken from the codes list on entry.
struct ListaDominio {
    int tipo;
    const char* tabela;
    const char* codigo;
    const char* descricao;
    int parametros = 0;
    const char* condicao = nullptr;
    const char* ordem = nullptr;      // null: no order clause
    bool descricaoSo = false;         // the description alone is shown
    const char* juncao = nullptr;     // a second table, as "nmorv094 a"; the list's table is then b
};

// clang-format off
const ListaDominio kListas[] = {
    {1001010, "nmorv006", "cod_esfadm", "descricao", 0, nullptr, "descricao"},
    {1001020, "nmorv007", "cod_ativid", "descricao", 0, nullptr, "descricao"},
    {1001030, "nmorv012", "cod_prog", "descricao", 0, nullptr, "descricao"},
    {1001040, "nmorv004", "codatprest", "descricao", 0, nullptr, "descricao"},
    {1001050, "nmorv003", "cod_conven", "descricao", 0, nullptr, "descricao"},
    {1001060, "nmorv002", "cod_client", "descricao", 0, nullptr, "descricao"},
    {1001070, "nmorv010", "tp_unid_id", "descricao", 0, nullptr, "descricao"},
    {1001080, "nmorv030", "codret", "situacao", 0, nullptr, "situacao"},
    {1001090, "nmorv008", "cod_natorg", "descricao", 0, nullptr, "descricao"},
    {1001102, "nmorv055", "cd_subtipo", "ds_subtipo", 1, "tp_unid_id = :p1", "ds_subtipo"},
    {1001103, "nmorv056", "cd_vinculacao", "ds_vinculacao", 0, nullptr, "cd_vinculacao"},
    {1001104, "nmorv057", "tp_vinculo", "ds_vinculo", 1, "cd_vinculacao = :p1", "tp_vinculo"},
    {1001105, "nmorv058", "tp_subvinculo", "ds_subvinculo", 2, "cd_vinculacao = :p1 and tp_vinculo = :p2", "tp_subvinculo"},
    {1001113, "nmorv013", "sigla", "descricao", 0, nullptr, "2", true},
    {1001120, "nmorv009", "codnivhier", "descricao", 0, nullptr, "descricao"},
    {1001130, "nmorv011", "cod_turnat", "descricao", 0, nullptr, "descricao"},
    {1001140, "nmorv014", "codrejeito", "descricao", 0, nullptr, "descricao"},
    {1001160, "nmorv017", "cod_comis", "descricao", 0, nullptr, "descricao"},
    {1001240, "nmorv028", "cod_atrib", "desc_atrib", 0, "cod_ind = '006'", "desc_atrib"},
    {1001260, "nmorv025", "codtpequip", "descricao", 0, nullptr, "descricao"},
    {1001270, "nmorv019", "codservico", "descricao", 0, nullptr, "descricao"},
    {1001290, "nmorv021", "cod_instal", "descricao", 2, "CodSubTipo = :p1 and ind_TpInst = :p2", "descricao"},
    {1001300, "nmorv020", "codSubTipo", "descricao", 0, nullptr, "descricao"},
    {1001310, "nmorv015", "codservico", "descricao", 0, nullptr, "descricao"},
    {1001370, "lmorv040", "cd_segmento", "ds_segmento", 0, nullptr, "ds_segmento"},
    {1001380, "lmorv023", "cod_banco", "descricao", 0, nullptr, "descricao"},
    {1001385, "lmorv023", "cod_banco", "descricao", 0, "cod_banco in ('001', '104')", "descricao"},
    {1001420, "nmorv046", "tp_equipe", "ds_equipe", 0, nullptr, "ds_equipe"},
    {1001425, "nmorv095", "co_sub_tipo_equipe", "ds_sub_tipo_equipe", 1,
     "a.tp_equipe = :p1 and a.co_sub_tipo_equipe = b.co_sub_tipo_equipe", "b.co_sub_tipo_equipe", false, "nmorv094 a"},
    {1001440, "nmorv050", "cd_tp_desativ", "ds_tp_desativ", 0, nullptr, "ds_tp_desativ"},
    {1001460, "lmorv056", "Cod_EndCompl", "identificacao", 1, "unidade_id = :p1 and dt_desativacao is null", "Cod_EndCompl"},
    {1001490, "nmorv061", "cd_motivo_deslig", "ds_motivo_deslig", 0, nullptr, "ds_motivo_deslig"},
    {1001700, "nmorv099", "co_avaliacao", "ds_avaliacao", 0, nullptr, "co_avaliacao"},
    {1001900, "nmorv100", "co_classificacao", "ds_classificacao", 1, "co_avaliacao = :p1", "co_classificacao"},
    {1002020, "nmorv032", "cod_certid", "descricao", 0, nullptr, nullptr},
    {1002030, "nmorv033", "codorgemis", "descricao", 0, "descricao is not null", nullptr},
    {1002040, "nmorv033", "codorgemis", "descricao", 0, nullptr, "descricao"},
    {1002050, "nmorv038", "cd_raca", "ds_raca", 0, nullptr, "ds_raca"},
    {1002060, "nmorv036", "cd_pais", "ds_pais", 0, nullptr, "ds_pais"},
    {1002070, "nmorv031", "codescolar", "descricao", 0, nullptr, "descricao"},
    {1002080, "nmorv039", "cd_sit_fam", "ds_sit_fam", 0, nullptr, "ds_sit_fam"},
    {1002090, "nmorv037", "cd_tp_logr", "ds_tp_logr", 0, nullptr, "ds_tp_logr"},
    {1003019, "nmorv070", "co_etnia", "ds_etnia", 0, nullptr, "ds_etnia"},
    {4002000, "nmorv035", "tp_visao", "descricao", 0, nullptr, "descricao"},
    {10213155, "nmorv019", "codservico", "descricao", 0, nullptr, "descricao"},
};
// clang-format on

const ListaDominio* lista(int tipo)
{
    for (const ListaDominio& l : kListas)
        if (l.tipo == tipo)
            return &l;
    return nullptr;
}

struct ComandoLista {
    QString sql;
    QStringList parametros;
};

// The statement of a list kind, its table and columns as the catalogue
// spells them. None for an unknown kind, a codes list without exactly the
// parameters the kind needs, or a name the catalogue lacks (`erro` says which).
std::optional<ComandoLista> comandoLista(int tipo, const QStringList& codigos, QString& erro)
{
    const ListaDominio* l = lista(tipo);
    if (!l) {
        erro = QStringLiteral("tipo de lista desconhecido: %1").arg(tipo);
        return std::nullopt;
    }
    if (codigos.size() != l->parametros) {
        erro = QStringLiteral("tipo de lista %1 requer %2 parâmetro(s), recebeu %3")
                   .arg(tipo).arg(l->parametros).arg(codigos.size());
        return std::nullopt;
    }
    const schema::Table* tabela = schema::table(QString::fromLatin1(l->tabela));
    const schema::Column* codigo = tabela ? tabela->column(QString::fromLatin1(l->codigo)) : nullptr;
    const schema::Column* descricao = tabela ? tabela->column(QString::fromLatin1(l->descricao)) : nullptr;
    if (!codigo || !descricao) {
        erro = QStringLiteral("tabela ou coluna ausente do catálogo: %1.%2/%3")
                   .arg(QLatin1String(l->tabela), QLatin1String(l->codigo), QLatin1String(l->descricao));
        return std::nullopt;
    }
    const QString prefixo = l->juncao ? QStringLiteral("b.") : QString();
    const QString cod = prefixo + codigo->name;
    const QString desc = prefixo + descricao->name;
    ComandoLista c;
    c.sql = QStringLiteral("select %1, %2 from ").arg(cod, l->descricaoSo ? desc : cod + QStringLiteral(" || '-' || ") + desc);
    if (l->juncao)
        c.sql += QLatin1String(l->juncao) + QStringLiteral(", ") + tabela->name + QStringLiteral(" b");
    else
        c.sql += tabela->name;
    if (l->condicao) {
        QString condicao = QLatin1String(l->condicao);
        for (int i = 0; i < codigos.size(); ++i) {
            const QString nome = QStringLiteral("p%1").arg(i + 1);
            condicao.replace(QLatin1Char(':') + nome, busca::ParametroTexto(nome, codigos.at(i)));
        }
        c.sql += QStringLiteral(" where ") + condicao;
    }
    if (l->ordem)
        c.sql += QStringLiteral(" order by ") + QLatin1String(l->ordem);
    c.parametros = codigos;
    return c;
}

// Blanks and control characters off both ends.
QString apara(const QString& texto)
{
    qsizetype ini = 0, fim = texto.size();
    while (ini < fim && texto.at(ini).unicode() <= ' ')
        ++ini;
    while (fim > ini && texto.at(fim - 1).unicode() <= ' ')
        --fim;
    return texto.mid(ini, fim - ini);
}

}  // namespace

bool TdmConsultas::CarregaListaDominio(int tipo, QStringList& codigos, QStringList& textos)
{
    QString erro;
    const auto comando = comandoLista(tipo, codigos, erro);
    if (!comando) {
        GravaLogErro(QStringLiteral("uDmConsultas - CarregaListaDominio - 001 - ") + erro);
        return false;
    }
    try {
        db::Query q(transacaoConsultas());
        q.prepare(comando->sql);
        for (int i = 0; i < comando->parametros.size(); ++i)
            q.bind(QStringLiteral("p%1").arg(i + 1), comando->parametros.at(i));
        q.execute();
        QStringList novosCodigos, novosTextos;
        while (q.next()) {
            novosCodigos << q.value(0).toString();
            novosTextos << busca::MaiusculasAZ(apara(q.value(1).toString()));
        }
        q.close();
        codigos = novosCodigos;
        textos = novosTextos;
        return true;
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmConsultas - CarregaListaDominio - 002 - ") + e.message());
        return false;
    }
}
