// The field tables against the structs they describe, and the generic
// operations built on them.

#include "types_test_helpers.h"

#include <gtest/gtest.h>

#include <utility>
#include <set>
#include <string>

using fields::Field;
using fields::Kind;
using fields::Table;

namespace {

std::size_t alignUp(std::size_t n, std::size_t a)
{
    return (n + a - 1) / a * a;
}

// The table's members tile the struct in declaration order: each field starts
// where the previous one ends (after alignment padding) and the last one
// reaches the end. A member missing from the table leaves a gap; a member
// listed twice or out of order breaks the sequence.
TEST(FieldTables, CoverEveryMemberOnceInDeclarationOrder)
{
    for (const Table* t : types_test::allTables()) {
        SCOPED_TRACE(t->recordName());
        ASSERT_GT(t->count(), 0);
        std::size_t end = 0;
        std::set<std::string> names;
        for (const Field& f : t->fields()) {
            SCOPED_TRACE(f.name);
            EXPECT_EQ(f.offset, alignUp(end, f.align));
            EXPECT_EQ(f.position, int(names.size()));
            EXPECT_TRUE(names.insert(f.name).second) << "duplicate name";
            end = f.offset + f.size;
        }
        EXPECT_EQ(alignUp(end, t->recordAlign()), t->recordSize());
    }
}

// Finds a record of table `wanted` inside `record` (of table `t`), growing
// empty lists to one element on the way.
void* locate(const Table& wanted, const Table& t, void* record)
{
    if (&t == &wanted)
        return record;
    for (const Field& f : t.fields()) {
        void* inner = nullptr;
        if (f.kind == Kind::List) {
            if (f.count(record) == 0)
                f.resize(record, 1);
            inner = f.element(record, 0);
        } else if (f.kind == Kind::Record) {
            inner = f.embedded(record);
        } else {
            continue;
        }
        if (void* found = locate(wanted, f.nested(), inner))
            return found;
    }
    return nullptr;
}

// Writing every field by name and reading all of them back finds each value
// where it was put: no two names reach the same member.
TEST(FieldTables, EveryFieldRoundTripsByName)
{
    TEstabelecimento estabelecimento;
    TProfissional profissional;
    TJustificativaProf justificativa;
    TGestor gestor;
    TComputador computador;
    TUsuario usuario;
    TArraytrmorv02 criticas;
    TArraytrmorv05 advertencias;
    TImpressao impressao;
    TInfoExport exportacao;
    TInfoExclusao exclusao;
    TInfoRl linha;
    TBanco banco;
    TAgencia agencia;
    TMunicipio municipio;
    const std::pair<const Table*, void*> roots[] = {
        {&fields::tableOf<TEstabelecimento>(), &estabelecimento}, {&fields::tableOf<TProfissional>(), &profissional},
        {&fields::tableOf<TJustificativaProf>(), &justificativa}, {&fields::tableOf<TGestor>(), &gestor},
        {&fields::tableOf<TComputador>(), &computador}, {&fields::tableOf<TUsuario>(), &usuario},
        {&fields::tableOf<TArraytrmorv02>(), &criticas}, {&fields::tableOf<TArraytrmorv05>(), &advertencias},
        {&fields::tableOf<TImpressao>(), &impressao}, {&fields::tableOf<TInfoExport>(), &exportacao},
        {&fields::tableOf<TInfoExclusao>(), &exclusao}, {&fields::tableOf<TInfoRl>(), &linha},
        {&fields::tableOf<TBanco>(), &banco}, {&fields::tableOf<TAgencia>(), &agencia},
        {&fields::tableOf<TMunicipio>(), &municipio},
    };
    for (const Table* t : types_test::allTables()) {
        SCOPED_TRACE(t->recordName());
        void* record = nullptr;
        for (const auto& [rootTable, root] : roots)
            if (!record)
                record = locate(*t, *rootTable, root);
        ASSERT_NE(record, nullptr);

        auto scalar = [](const Field& f) { return f.kind == Kind::Integer || fields::isTextKind(f.kind); };
        int n = 0;
        for (const Field& f : t->fields()) {
            if (scalar(f)) {
                EXPECT_TRUE(fields::setValue(*t, record, f.name, QString::number(++n)));
            }
        }
        n = 0;
        for (const Field& f : t->fields()) {
            if (scalar(f)) {
                EXPECT_EQ(fields::shownValue(f, record), QString::number(++n)) << f.name;
            }
        }

        // Booleans one at a time: only the one set reads True.
        for (const Field& on : t->fields()) {
            if (on.kind != Kind::Boolean)
                continue;
            on.boolean(record) = true;
            for (const Field& f : t->fields()) {
                if (f.kind == Kind::Boolean) {
                    EXPECT_EQ(f.boolean(static_cast<const void*>(record)), &f == &on) << on.name << " " << f.name;
                }
            }
            on.boolean(record) = false;
        }
    }
}

TEST(FieldTables, TopLevelRecordsRoundTripByName)
{
    TInfoExport x;
    EXPECT_TRUE(fields::setValue(x, u"pasta_exportacao", QStringLiteral("/tmp/exp")));
    EXPECT_TRUE(fields::setValue(x, u"valor_3", QStringLiteral("-1")));
    EXPECT_EQ(x.pasta_exportacao, QStringLiteral("/tmp/exp"));
    EXPECT_EQ(x.valor_3, -1);
    EXPECT_EQ(fields::value(x, u"valor_3"), QStringLiteral("-1"));

    TUsuario u;
    EXPECT_TRUE(fields::setValue(u, u"acessos", QStringLiteral("1001000\n1002000")));
    EXPECT_EQ(u.acessos, QStringList({QStringLiteral("1001000"), QStringLiteral("1002000")}));
    EXPECT_EQ(fields::value(u, u"acessos"), QStringLiteral("[1001000, 1002000]"));
}

TEST(FieldTables, ByNameRefusesWhatItCannotSet)
{
    TInfoExport x;
    EXPECT_FALSE(fields::setValue(x, u"valor_1", QStringLiteral("um")));
    EXPECT_FALSE(fields::setValue(x, u"nao_existe", QStringLiteral("1")));
    EXPECT_FALSE(fields::setValue(x, u"Valor_1", QStringLiteral("1"))) << "names are exact";
    EXPECT_EQ(x, TInfoExport{});

    TArraytrmorv02 a;
    EXPECT_FALSE(fields::setValue(a, u"tem_criticas", QStringLiteral("S")));
    EXPECT_FALSE(fields::setValue(a, u"criticas", QStringLiteral("x")));
    EXPECT_TRUE(fields::value(a, u"criticas").isNull());
    EXPECT_TRUE(fields::setValue(a, u"tem_criticas", QStringLiteral("True")));
    EXPECT_TRUE(a.tem_criticas);

    TEstabelecimento e;
    EXPECT_EQ(fields::textField(e, u"lInfoHemo"), nullptr);
    *fields::textField(e, u"nome_fanta") = QStringLiteral("Clínica D'Ávila");
    EXPECT_EQ(e.nome_fanta, QStringLiteral("Clínica D'Ávila"));
}

// Kind, stored column and derived mark of representative fields.
TEST(FieldTables, KindsAndColumns)
{
    struct Case {
        const Table& table;
        const char* field;
        Kind kind;
        const char* column;  // nullptr: stored in no column
        bool derived;
    };
    const Case cases[] = {
        {fields::tableOf<TAtendimentoPrestado>(), "codatprest", Kind::Text, "codatprest", false},
        {fields::tableOf<TAtendimentoPrestado>(), "dsAtPrest", Kind::Text, nullptr, true},
        {fields::tableOf<TAtendimentoPrestado>(), "data_atu", Kind::Date, "data_atu", false},
        {fields::tableOf<TAtendimentoPrestado>(), "dt_hist", Kind::Timestamp, "dt_hist", false},
        {fields::tableOf<TAtendimentoPrestado>(), "lInfoBd", Kind::Boolean, nullptr, false},
        {fields::tableOf<THabilitacao>(), "cod_habilitacao", Kind::Text, "co_habilitacao", false},
        {fields::tableOf<THabilitacao>(), "cmpt_i", Kind::Competence, "cmpt_inicial", false},
        {fields::tableOf<THabilitacaoMunicipio>(), "cmpt_fim", Kind::Competence, "cmpt_fim", false},
        {fields::tableOf<TEnderecoComplementar>(), "nu_fax", Kind::Text, "fax", false},
        {fields::tableOf<TEquipe>(), "cd_tipo_desativ", Kind::Text, "cd_tp_desativ", false},
        {fields::tableOf<TEquipe>(), "profissionais", Kind::List, nullptr, false},
        {fields::tableOf<TSrvReferenciado>(), "AppIndex", Kind::Integer, nullptr, false},
        {fields::tableOf<TVinculoProf>(), "dt_entrada", Kind::Date, nullptr, true},
        {fields::tableOf<TVinculoDesligProf>(), "Gravar", Kind::Text, nullptr, false},
        {fields::tableOf<TProfissional>(), "prof_id_novo", Kind::Text, nullptr, false},
        {fields::tableOf<TEstabelecimento>(), "dt_validacao", Kind::Timestamp, "dt_validacao", false},
        {fields::tableOf<TEstabelecimento>(), "info_unidade", Kind::Record, nullptr, false},
        {fields::tableOf<TUsuario>(), "acessos", Kind::StringList, nullptr, false},
        {fields::tableOf<TInfoExport>(), "dt_inicial", Kind::Date, nullptr, false},  // no table row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table.recordName()) + "." + c.field);
        const Field* f = c.table.find(c.field);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->kind, c.kind) << fields::kindName(f->kind);
        EXPECT_STREQ(f->column, c.column);
        EXPECT_EQ(f->derived, c.derived);
    }
    EXPECT_EQ(fields::tableOf<TEnderecoComplementar>().findColumn(u"TELEFONE")->name,
              std::string("nu_telefone"));
    EXPECT_STREQ(fields::tableOf<TSrvReferenciado>().sourceTable(), "LMORV019");
    EXPECT_EQ(fields::tableOf<TInfoRl>().sourceTable(), nullptr);
}

// Only the qualification-like records hold their competences as "MM/YYYY".
TEST(FieldTables, CompetenceFieldsAreTheQualificationOnes)
{
    std::set<std::string> found;
    for (const Table* t : types_test::allTables())
        for (const Field& f : t->fields())
            if (f.kind == Kind::Competence)
                found.insert(std::string(t->recordName()) + "." + f.name);
    const std::set<std::string> expected = {
        "THabilitacao.cmpt_i", "THabilitacao.cmpt_f", "TRegraContratual.cmpt_i", "TRegraContratual.cmpt_f",
        "TIncentivos.cmpt_i", "TIncentivos.cmpt_f", "TAdesao.cmpt_i", "TAdesao.cmpt_f",
        "TGestaoMetas.cmpt_i", "TGestaoMetas.cmpt_f", "THabilitacaoMunicipio.cmpt_inicio",
        "THabilitacaoMunicipio.cmpt_fim"};
    EXPECT_EQ(found, expected);
}

TEST(Describe, SmallRecordGivesGoldenText)
{
    TContrato c;
    c.unidade_id = QStringLiteral("3550302123456");
    c.seq_contrato = QStringLiteral("1");
    c.nm_referencia = QStringLiteral("Convênio \"A\"\r\nlinha 2\\fim");
    c.data_publ = QStringLiteral("05/03/2014");
    c.lInfoBd = true;
    TServContrato s;
    s.codservico = QStringLiteral("121");
    s.lInfoBd = true;
    c.servicos = {s, TServContrato{}};

    const QStringList expected = {
        "unidade_id: 3550302123456",
        "seq_contrato: 1",
        "nm_referencia: Convênio \"A\"\\r\\nlinha 2\\\\fim",
        "numero_contrato: ",
        "tipo: ",
        "gestao: ",
        "nu_doc_portaria: ",
        "data_publ: 05/03/2014",
        "veiculo_publ: ",
        "vigencia_inicial: ",
        "vigencia_final: ",
        "data_atu: ",
        "usuario: ",
        "cmpt_ini: ",
        "cmpt_fim: ",
        "dt_hist: ",
        "servicos (2)",
        "  [0]",
        "    unidade_id: ",
        "    seq_contrato: ",
        "    nm_referencia: ",
        "    codservico: 121",
        "    cod_class: ",
        "    d_ambpuv: ",
        "    d_hosppuv: ",
        "    cod_forma: ",
        "    cod_complexidade: ",
        "    usuario: ",
        "    data_atu: ",
        "    cmpt_ini: ",
        "    cmpt_fim: ",
        "    dt_hist: ",
        "    lInfoBd: True",
        "  [1]",
        "    unidade_id: ",
        "    seq_contrato: ",
        "    nm_referencia: ",
        "    codservico: ",
        "    cod_class: ",
        "    d_ambpuv: ",
        "    d_hosppuv: ",
        "    cod_forma: ",
        "    cod_complexidade: ",
        "    usuario: ",
        "    data_atu: ",
        "    cmpt_ini: ",
        "    cmpt_fim: ",
        "    dt_hist: ",
        "    lInfoBd: False",
        "lInfoBd: True",
    };
    EXPECT_EQ(fields::describe(c), expected) << fields::describe(c).join(QLatin1Char('\n')).toStdString();
}

TEST(Describe, EmbeddedRecordsAndEmptyListsAndIntegers)
{
    TEstabelecimento e;
    e.info_unidade.idEquipes = 3;
    const QStringList lines = fields::describe(e);
    EXPECT_TRUE(lines.contains(QStringLiteral("atendimentos (0)")));
    const qsizetype info = lines.indexOf(QStringLiteral("info_unidade"));
    ASSERT_GE(info, 0);
    EXPECT_EQ(lines.at(info + 1), QStringLiteral("  unidade_id: "));
    EXPECT_TRUE(lines.contains(QStringLiteral("  idEquipes: 3")));
    EXPECT_EQ(lines.last(), QStringLiteral("  idUnidade: 0"));

    TImpressao imp;
    EXPECT_EQ(fields::describe(imp).mid(5), QStringList({"Tipo: 0", "Imprimir: False"}));
}

}  // namespace
