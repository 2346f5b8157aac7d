// The record<->row mapping: which fields each record stores in its table,
// the conversions in both directions, and a row written and read back
// through the mapping on a real database.
#include "records/row_map.h"
#include "records/row_reader.h"
#include "records/row_values.h"

#include "foundation/types/records.h"
#include "platform/db/db.h"
#include "support/test_databases.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <set>

using namespace records;

namespace {

bool historyStamp(const char* name)
{
    return QLatin1String(name) == QLatin1String("cmpt_ini") || QLatin1String(name) == QLatin1String("cmpt_fim") ||
           QLatin1String(name) == QLatin1String("dt_hist");
}

QStringList outsideTable(const fields::Table& record)
{
    QStringList names;
    for (const ColumnField& c : rowMapOf(record).joined())
        if (!historyStamp(c.field->name))
            names << QLatin1String(c.field->name);
    return names;
}

void collect(const fields::Table& t, std::set<const fields::Table*>& seen)
{
    if (!seen.insert(&t).second)
        return;
    for (const fields::Field& f : t.fields())
        if (f.kind == fields::Kind::List || f.kind == fields::Kind::Record)
            collect(f.nested(), seen);
}

}  // namespace

// Every record the readers fill has its table in the catalogue, and every
// field named after a column finds it there, except these: the readers take
// them from a joined table or look them up, and no writer stores them. A
// field or column renamed on one side only shows up here.
TEST(RowMap, FieldsKeptOutsideTheirOwnTable)
{
    struct Case {
        const fields::Table& record;
        QStringList expected;
    };
    const QStringList responsible = {"nome_prof", "cpf_prof", "cod_jux", "no_email", "Telefone"};
    const Case cases[] = {
        {fields::tableOf<TResidenciaTerapeutica>(), {"nm_responsavel", "cpf_prof", "cod_jux", "no_email", "Telefone"}},
        {fields::tableOf<TProfResTerap>(), {"nm_referencia", "cpf_prof", "cod_jux", "nome_prof"}},
        {fields::tableOf<TUnidadeAcolhimento>(), responsible},
        {fields::tableOf<TAtencaoPsicossocial>(), responsible},
        {fields::tableOf<TRegimeResidencial>(), responsible + QStringList{"ds_cbo_caps_ref"}},
        {fields::tableOf<TUnidRegional_Unid_Acol>(), {"no_acolhimento"}},
        {fields::tableOf<TServContrato>(), {"nm_referencia"}},
        {fields::tableOf<TDolk>(), {"seq_dolk"}},
        {fields::tableOf<TEquipe>(), {"cd_segmento"}},
        {fields::tableOf<TProfEquipe>(),
         {"nm_profissional", "cpf_prof", "juxprof", "cg_horaamb", "cghorahosp", "cghoraoutr", "cpf_prof_ch_compl",
          "nome_prof_ch_compl", "ds_cbo_ch_compl", "kuve_atendcomp1", "kuve_atendcomp2", "kuve_atendcomp3",
          "kuve1chdifer_sistpenit", "kuve1chdifer_hpp", "choutroschdifer_resmed", "chdifer_ResMedFam",
          "chdifer_ResMult", "chdifer_RedeUrgencia", "chdifer_EspecSaudeFam", "chdifer_EducPermanente",
          "chdifer_ApoioMatricial", "st_residente", "st_programa_a", "st_programa_b", "co_mun_programa_a",
          "co_mun_programa_b"}},
    };
    std::set<const fields::Table*> checked;
    for (const Case& c : cases) {
        EXPECT_EQ(outsideTable(c.record), c.expected) << c.record.recordName();
        checked.insert(&c.record);
    }

    // Every other record the loaders fill keeps all its columns in its table.
    std::set<const fields::Table*> all;
    for (const fields::Table* t : {&fields::tableOf<TEstabelecimento>(), &fields::tableOf<TProfissional>(),
                                   &fields::tableOf<TBanco>(), &fields::tableOf<TAgencia>(),
                                   &fields::tableOf<TMunicipio>()})
        collect(*t, all);
    for (const fields::Table* t : all) {
        if (!t->sourceTable() || checked.count(t))
            continue;
        EXPECT_EQ(outsideTable(*t), QStringList()) << t->recordName();
    }
}

TEST(RowMap, HistoryCopiesAddTheStamps)
{
    const RowMap& main = rowMapOf<TLeito>();
    const RowMap& history = rowMapOf<TLeito>(schema::DatabaseId::History);
    EXPECT_EQ(main.storedColumn(u"cmpt_ini"), nullptr);
    ASSERT_NE(history.storedColumn(u"cmpt_ini"), nullptr);
    EXPECT_NE(history.storedColumn(u"CMPT_FIM"), nullptr);
    EXPECT_NE(history.storedColumn(u"dt_hist"), nullptr);
    EXPECT_EQ(history.stored().size(), main.stored().size() + 3);
}

TEST(RowMap, SelectAndInsertFollowFieldsAndCatalogue)
{
    const RowMap& m = rowMapOf<TAtendimentoPrestado>();
    EXPECT_EQ(m.selectList(u"a"), "a.UNIDADE_ID, a.CODATPREST, a.COD_CONVEN, a.USUARIO, a.STATUSMOV, a.DATA_ATU");
    EXPECT_EQ(m.insertStatement({"unidade_id", "codAtPrest", "status"}),
              "insert into LMORV006 (UNIDADE_ID, CODATPREST, STATUS) values (:UNIDADE_ID, :CODATPREST, :STATUS)");
    EXPECT_THROW(m.insertStatement({"no_such_column"}), std::logic_error);

    // A field named apart from its column maps to the column.
    const RowMap& h = rowMapOf<THabilitacao>();
    ASSERT_NE(h.byField(u"cmpt_i"), nullptr);
    EXPECT_EQ(h.byField(u"cmpt_i")->column, "CMPT_INICIAL");
    EXPECT_EQ(h.byField(u"ds_habilitacao"), nullptr);  // derived: neither read from nor written to the row
}

TEST(RowValues, ReadingIntoRecordTexts)
{
    struct Case {
        db::Value value;
        fields::Kind kind;
        Trim trim;
        QString expected;
    };
    const Case cases[] = {
        {db::Value(), fields::Kind::Text, Trim::Yes, ""},
        {db::Value(), fields::Kind::Date, Trim::Yes, ""},
        {db::Value(" \t ab c\r\n"), fields::Kind::Text, Trim::Yes, "ab c"},
        {db::Value(" ab "), fields::Kind::Text, Trim::No, " ab "},
        {db::Value(QDate(2014, 8, 5)), fields::Kind::Date, Trim::Yes, "05/08/2014"},
        {db::Value(QDateTime(QDate(2014, 8, 5), QTime(7, 3, 9))), fields::Kind::Timestamp, Trim::Yes,
         "05/08/2014 07:03:09"},
        {db::Value(42), fields::Kind::Text, Trim::Yes, "42"},
        {db::Value("201405"), fields::Kind::Competence, Trim::Yes, "05/2014"},
        {db::Value(" 201405 "), fields::Kind::Competence, Trim::Yes, "05/2014"},
        {db::Value(""), fields::Kind::Competence, Trim::Yes, "/"},  // an empty competence reads "/"
        {db::Value(), fields::Kind::Competence, Trim::Yes, "/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fieldText(c.value, c.kind, c.trim), c.expected) << c.value.toString().toStdString();
}

TEST(RowValues, WritingByColumnType)
{
    const schema::Table* t = schema::table("LMORV045");
    ASSERT_NE(t, nullptr);
    const schema::Column& texto = *t->column("NU_PORTARIA");
    const schema::Column& inteiro = *t->column("QT_LEITOS");
    const schema::Column& data = *t->column("DT_LANCAMENTO");
    const schema::Column& competencia = *t->column("CMPT_INICIAL");
    struct Case {
        QString text;
        fields::Kind kind;
        const schema::Column& column;
        db::Value expected;
    };
    const Case cases[] = {
        {"", fields::Kind::Text, texto, db::Value("")},  // empty text stays text, never NULL
        {" a'b ", fields::Kind::Text, texto, db::Value(" a'b ")},
        {"12", fields::Kind::Text, inteiro, db::Value(12)},
        {"", fields::Kind::Text, inteiro, db::Value(0)},
        {"1a", fields::Kind::Text, inteiro, db::Value(0)},
        {"", fields::Kind::Date, data, db::Value()},
        {"05/08/2014", fields::Kind::Date, data, db::Value(QDate(2014, 8, 5))},
        {"05/2014", fields::Kind::Competence, competencia, db::Value("201405")},
        {"", fields::Kind::Competence, competencia, db::Value("")},
        {"/", fields::Kind::Competence, competencia, db::Value("")},  // never grows into "//" on the next load
    };
    for (const Case& c : cases)
        EXPECT_EQ(columnValue(c.text, c.kind, c.column), c.expected) << c.text.toStdString();
    EXPECT_THROW(columnValue("31/02/2014", fields::Kind::Date, data), db::DbError);
    EXPECT_THROW(columnValue("01/01/-001", fields::Kind::Date, data), db::DbError);
}

// Text columns hold Windows-1252: what lies outside is folded to its base
// letter, and what has no base letter is refused, naming the column.
TEST(RowValues, TextOutsideTheCodePageIsFoldedOrRefused)
{
    const struct {
        const char* texto;
        const char* dobrado;  // nullptr: refused
    } casos[] = {
        {"Ação São José ç ã é Ñ ü € – …", "Ação São José ç ã é Ñ ü € – …"},  // the code page's own stay
        {"Clínica Łódź", "Clínica Lódz"},
        {"Đorđe Ħal ı", "Dorde Hal i"},   // stroke letters have no decomposition
        {"Ǎ Ő ș ț", "A O s t"},
        {"Jose\xCC\x81", "José"},  // an accent typed apart composes first
        {"x\xCC\x81", "x"},        // a lone accent goes
        {"ＡＢ ﬁ", "AB fi"},                  // compatibility forms
        {"Rua 中", nullptr},
        {"Bom dia 🙂", nullptr},
        {"→", nullptr},
    };
    for (const auto& c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        QString dobrado, recusado;
        const bool ok = records::foldToCp1252(texto, dobrado, &recusado);
        EXPECT_EQ(ok, c.dobrado != nullptr) << c.texto;
        if (c.dobrado)
            EXPECT_EQ(dobrado, QString::fromUtf8(c.dobrado)) << c.texto;
        else
            EXPECT_FALSE(recusado.isEmpty()) << c.texto;
    }
    const schema::Column& nome = *schema::table("LMORV004")->column("NOME_FANTA");
    EXPECT_EQ(columnValue(QString::fromUtf8("Łódź"), fields::Kind::Text, nome), db::Value(QString::fromUtf8("Lódz")));
    try {
        columnValue(QString::fromUtf8("Rua 中"), fields::Kind::Text, nome);
        ADD_FAILURE() << "aceito";
    } catch (const records::TextoForaDoCodigo& e) {
        EXPECT_EQ(e.coluna(), "NOME_FANTA");
        EXPECT_EQ(e.caractere(), QString::fromUtf8("中"));
        EXPECT_TRUE(e.message().contains("U+4E2D")) << e.message().toStdString();
    }
}

// A record written through the mapping reads back equal, quotes and accents
// included: every value travels as a bound parameter.
TEST(RowReader, RecordsRoundTripThroughTheDatabase)
{
    auto dir = testsupport::makeTempDir();
    const testsupport::TestDatabases dbs = testsupport::copyDatabases(dir->path());
    db::Database database;
    database.attach(dbs.params(schema::DatabaseId::Main));
    db::Transaction tr(database);
    const QString id = "0000000000000000011222333000181";
    db::Query::exec(tr, "insert into lmorv004 (unidade_id, nome_fanta) values (?, ?)", {id, "Clínica D'Ávila"});
    db::Query::exec(tr, "insert into nmorv051 (cd_habilitacao, ds_habilitacao) values ('0101', 'HAB ÚNICA')");

    TRepresentanteLegal rep;
    rep.unidade_id = id;
    rep.co_cpf = "52998224725";
    rep.no_representante = "João \"Zé\" D'Ávila; drop table lmorv004";
    rep.ds_cargo = "Diretor Clínico";
    rep.ds_e_mail = "joao@exemplo.br";
    rep.data_atu = "05/08/2014";
    rep.usuario = "MORV";

    THabilitacao hab;
    hab.unidade_id = id;
    hab.cod_habilitacao = "0101";
    hab.cmpt_i = "05/2014";
    hab.cmpt_f = "/";
    hab.qt_leitos = "12";
    hab.nu_portaria = "PT 1/2014";
    hab.dt_lancamento = "";
    hab.data_atu = "01/09/2014";
    hab.usuario = "MORV";

    auto write = [&](const RowMap& m, const void* record) {
        db::Query q(tr);
        q.prepare(m.insertStatement());
        for (const ColumnField& c : m.stored())
            q.bind(c.column, columnValue(c, record));
        q.execute();
    };
    write(rowMapOf<TRepresentanteLegal>(), &rep);
    write(rowMapOf<THabilitacao>(), &hab);

    auto read = [&](const RowMap& m, void* record) {
        db::Query q(tr);
        q.prepare("select " + m.selectList(u"a") + ", b.ds_habilitacao as ds_habilitacao from " + m.tableName() +
                  " a left join nmorv051 b on b.cd_habilitacao = '0101' where a.unidade_id = ?");
        q.bind(0, id);
        q.execute();
        ASSERT_TRUE(q.next());
        RowReader(m, q).read(record);
    };
    TRepresentanteLegal repLido;
    read(rowMapOf<TRepresentanteLegal>(), &repLido);
    EXPECT_EQ(repLido, rep);

    THabilitacao habLido;
    read(rowMapOf<THabilitacao>(), &habLido);
    THabilitacao esperado = hab;
    esperado.ds_habilitacao = "HAB ÚNICA";  // derived, read by its alias
    EXPECT_EQ(fields::describe(habLido), fields::describe(esperado));
    EXPECT_EQ(db::Query::scalar(tr, "select count(*) from lmorv004").toInt(), 1);
    tr.rollback();
}
