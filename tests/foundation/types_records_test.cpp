// The record values: their shape, equality, defaults and clears.

#include "types_test_helpers.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using fields::Field;
using fields::Kind;
using fields::Table;

namespace {

std::map<Kind, int> kindCounts(const Table& t)
{
    std::map<Kind, int> n;
    for (const Field& f : t.fields())
        ++n[fields::isTextKind(f.kind) ? Kind::Text : f.kind];
    return n;
}

// The sizes the register gives for its records.
TEST(Records, ShapesOfTheSharedRecords)
{
    using K = std::map<Kind, int>;
    EXPECT_EQ(kindCounts(fields::tableOf<TEstabelecimento>()),
              (K{{Kind::Text, 72}, {Kind::Boolean, 45}, {Kind::List, 41}, {Kind::Record, 4}}));
    EXPECT_EQ(kindCounts(fields::tableOf<TInfoUnidade>()), (K{{Kind::Text, 1}, {Kind::Integer, 42}}));
    EXPECT_EQ(kindCounts(fields::tableOf<TQuimioterapia>()), (K{{Kind::Text, 46}}));
    EXPECT_EQ(kindCounts(fields::tableOf<THemoterapia>()), (K{{Kind::Text, 47}}));
    EXPECT_EQ(kindCounts(fields::tableOf<TDialise>()), (K{{Kind::Text, 26}}));
    EXPECT_EQ(kindCounts(fields::tableOf<TProfissional>()), (K{{Kind::Text, 65}, {Kind::List, 2}}));
    EXPECT_EQ(kindCounts(fields::tableOf<TInfoExport>()), (K{{Kind::Text, 15}, {Kind::Integer, 3}}));
    EXPECT_EQ(kindCounts(fields::tableOf<TInfoRl>()), (K{{Kind::Text, 13}}));
    EXPECT_EQ(kindCounts(fields::tableOf<TTRMORV02>()), (K{{Kind::Text, 7}}));
    EXPECT_EQ(kindCounts(fields::tableOf<TTRMORV05>()), (K{{Kind::Text, 7}}));

    // A few landmarks of the establishment's order.
    const Table& e = fields::tableOf<TEstabelecimento>();
    EXPECT_EQ(e.find("statusmov")->position, 39);
    EXPECT_EQ(e.find("Co_Criterio_Lotacao")->position, 71);
    EXPECT_EQ(e.find("lInfoHemo")->position, 72);
    EXPECT_EQ(e.find("atendimentos")->position, 117);
    EXPECT_EQ(e.find("historico_contratos")->position, 157);
    EXPECT_EQ(e.at(e.count() - 1).name, std::string("info_unidade"));
}

TEST(Records, NewRecordsAreEmpty)
{
    const TArraytrmorv02 findings;
    EXPECT_TRUE(findings.criticas.isEmpty());
    EXPECT_FALSE(findings.tem_criticas);

    const TImpressao request;
    EXPECT_TRUE(request.Titulo.isEmpty());
    EXPECT_EQ(request.Tipo, 0);
    EXPECT_FALSE(request.Imprimir);

    // Every text empty, every flag false, every counter 0, every list empty.
    const TEstabelecimento e;
    for (const QString& line : fields::describe(e)) {
        EXPECT_TRUE(line.endsWith(QLatin1String(": ")) || line.endsWith(QLatin1String(": False")) ||
                    line.endsWith(QLatin1String(": 0")) || line.endsWith(QLatin1String(" (0)")) ||
                    !line.contains(QLatin1Char(':')))
            << line.toStdString();
    }
}

TEST(Records, EqualityReachesNestedLists)
{
    const auto a = types_test::filled<TEstabelecimento>();
    auto b = a;
    EXPECT_EQ(a, b);
    b.equipes[1].profissionais[0].ch_diferenciada[1].kuve_chdifer = QStringLiteral("1234567");
    EXPECT_NE(a, b);
    b = a;
    b.regime_residencial[0].unidades_regionais[1].lInfoBd = false;
    EXPECT_NE(a, b);
    b = a;
    b.info_unidade.idUnidade = 0;
    EXPECT_NE(a, b);

    // Copies are values: changing the copy leaves the original as it was.
    TProfissional p = types_test::filled<TProfissional>();
    const TProfissional before = p;
    TProfissional copy = p;
    copy.vinculos[0].cod_cbo = QStringLiteral("225125");
    EXPECT_EQ(p, before);
}

// What a clear leaves: for each field of the establishment's head and its
// blocks, whether it survives (else it is emptied, false or 0).
struct Survivors {
    std::set<std::string> head;
    std::set<std::string> blockTexts;
};

Survivors survivorsOfClear(bool keepLists)
{
    Survivors s;
    s.head = {"nu_latitude", "nu_longitude", "dt_atu_geo", "no_usuario_geo", "Status_KUVE", "Cod_Mun_OnLine",
              "Tp_Gestao_OnLine", "ind_avalia", "ind_clasav", "StAvaliacaoQelva", "DtAvaliacaoQelva",
              "DtAcreditacao", "lAtProfResTerap", "lAtServico_Contrato", "lAtSubTipoUnidade", "lAtHabilitacao"};
    if (keepLists)
        s.head.insert({"atendimentos", "gestoes", "inst_fisicas", "srv_especializados", "equipamentos", "rejeitos",
                       "num_alvara", "data_exped", "ind_orgexp", "cod_turnat", "codnivhier"});
    s.blockTexts = {"usuario", "statusmov", "data_atu"};
    return s;
}

void expectCleared(const Table& t, const void* cleared, const void* filled, const std::set<std::string>& kept)
{
    for (const Field& f : t.fields()) {
        SCOPED_TRACE(std::string(t.recordName()) + "." + f.name);
        const bool keep = kept.count(f.name) > 0;
        switch (f.kind) {
        case Kind::Boolean: EXPECT_EQ(f.boolean(cleared), keep && f.boolean(filled)); break;
        case Kind::Integer: EXPECT_EQ(f.integer(cleared), 0); break;
        case Kind::List:
            EXPECT_EQ(f.count(cleared), keep ? f.count(filled) : 0);
            break;
        case Kind::Record: break;  // checked by the caller
        default: EXPECT_EQ(f.text(cleared), keep ? f.text(filled) : QString());
        }
    }
}

class ClearEstablishment : public testing::TestWithParam<bool> {};

TEST_P(ClearEstablishment, LeavesExactlyWhatTheFormKeeps)
{
    const bool keepLists = GetParam();
    const auto filled = types_test::filled<TEstabelecimento>();
    TEstabelecimento e = filled;
    LimpaEstabelecimento(e, keepLists);

    const Survivors s = survivorsOfClear(keepLists);
    expectCleared(fields::tableOf<TEstabelecimento>(), &e, &filled, s.head);
    expectCleared(fields::tableOf<TQuimioterapia>(), &e.quimioterapia, &filled.quimioterapia, s.blockTexts);
    expectCleared(fields::tableOf<THemoterapia>(), &e.hemoterapia, &filled.hemoterapia, s.blockTexts);
    expectCleared(fields::tableOf<TDialise>(), &e.dialise, &filled.dialise, s.blockTexts);
    // Every counter goes to 0, so a cleared record never claims rows it does not hold.
    EXPECT_EQ(e.info_unidade, TInfoUnidade{});
    if (keepLists) {
        EXPECT_EQ(e.inst_fisicas, filled.inst_fisicas);
    }
}

INSTANTIATE_TEST_SUITE_P(KeepLists, ClearEstablishment, testing::Bool());

TEST(ClearEstablishment, OfAnEmptyRecordIsEmpty)
{
    TEstabelecimento e;
    LimpaEstabelecimento(e, false);
    EXPECT_EQ(e, TEstabelecimento{});
}

TEST(ClearProfessional, KeepsEmailNewKeyInUseNameAndEndedBonds)
{
    const auto filled = types_test::filled<TProfissional>();
    TProfissional p = filled;
    LimpaProfissional(p);

    TProfissional expected;
    expected.prof_id_novo = filled.prof_id_novo;
    expected.no_email = filled.no_email;
    expected.NmUsuarioEmUso = filled.NmUsuarioEmUso;
    expected.vinculos_desligados = filled.vinculos_desligados;
    EXPECT_EQ(p, expected);
    EXPECT_EQ(p.vinculos_desligados.size(), 2);
}

}  // namespace
