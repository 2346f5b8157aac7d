// The selection modes, the destination levels and the export control rows
// across several exports.
#include "exportacao_ambiente.h"

#include <QTemporaryDir>

using namespace exportacao_teste;

namespace {

// Runs the establishment export against a fixture database and checks what it marks, writes and
// leaves behind. One parameterized group calls SelecionaEstabelecimentos alone and reads the marks
// back from the tables. Another runs the whole export for several manager levels and kinds, then
// checks the archive name, statuses, unpacked bonds' packet and report. The last chains three
// exports with deletions between them, so each step depends on the rows the previous one left. An
// export is described by a TInfoExport that the call also fills in: texto_11 is the archive name
// without extension, texto_12 leads to the report.
constexpr char kSemSituacao[] = "3550302066666";

}  // namespace

// ---- selection modes -------------------------------------------------------------

struct CasoSelecao {
    const char* nome;
    const char* tipo;
    const char* modo;
    QString lista;
    QStringList estabelecimentos;
    QStringList profissionais;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoSelecao; without it a failure would print the parameter as raw bytes.
void PrintTo(const CasoSelecao& c, std::ostream* os) { *os << c.nome; }

class ModosSelecao : public Ambiente, public ::testing::WithParamInterface<CasoSelecao> {
protected:
    void SetUp() override
    {
        // The override replaces the base SetUp, so it has to be called explicitly, and first: the
        // updates below change rows that must already exist.
        Ambiente::SetUp();
        // U "2"; the empty establishment already exported ("3"); the
        // deactivated one changed, with a bond not approved (it goes all the
        // same); one without a code changed, held back by such a bond; one
        // without any situation.
        executa({"update lmorv004 set statusmov = '3', data_atu = '2014-08-10' where unidade_id = '3550302088888'",
                 "update lmorv004 set statusmov = '2' where unidade_id in ('3550302099999', '3550302077777')",
                 "insert into lmorv021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_puv_nao_puv, statusmov)"
                 " values ('3550302099999', ?, '225125', '010101', 'S', '1')",
                 "insert into lmorv021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_puv_nao_puv, statusmov)"
                 " values ('3550302077777', ?, '225125', '010101', 'S', '1')",
                 "insert into lmorv004 (unidade_id, kuve, nome_fanta, codmungest, data_atu)"
                 " values ('3550302066666', '2066666', 'Sem Situação', '355030', '2014-08-15')"},
                {{}, {}, {fixtures::kProfA}, {fixtures::kProfA}, {}});
    }
};

TEST_P(ModosSelecao, marksWhatTheModeSays)
{
    const CasoSelecao& c = GetParam();
    // Marks of an earlier export go first.
    executa({"update lmorv018 set status = '1'"});
    TInfoExport info = infoFormulario(c.lista);
    info.tp_selecao = c.tipo;
    info.tp_statusmov = c.modo;
    info.dt_inicial = "01/08/2014";
    info.dt_final = "31/08/2014";
    EXPECT_EQ(mov->SelecionaEstabelecimentos(info, nullptr), c.estabelecimentos.size());
    // Only the establishments are sorted before comparing. The professionals are compared as
    // written, so a case must list them in prof_id order, as establishment_kind does with kProfB
    // before kProfA.
    QStringList esperado = c.estabelecimentos;
    esperado.sort();
    EXPECT_EQ(linhas("select unidade_id from lmorv004 where status = '1' order by unidade_id"), esperado);
    EXPECT_EQ(linhas("select prof_id from lmorv018 where status = '1' order by prof_id"), c.profissionais);
    // Every bond of a marked professional, and the maintainers.
    EXPECT_EQ(linhas("select count(*) from lmorv021 v where coalesce(v.status, '') <> '1' and exists"
                     " (select 1 from lmorv018 p where p.prof_id = v.prof_id and p.status = '1')"),
              QStringList{"0"});
    // One maintainer row is marked when U is selected and none otherwise:
    // one_line_other_establishment selects only kVazia and expects "0".
    EXPECT_EQ(valor("select count(*) from lmorv005 where status = '1'"),
              QString(esperado.contains(U) ? "1" : "0"));
    // Its update date, 2014-08-15, lies inside the window set above, so in by_update_date the date
    // alone would let it in; the missing situation must keep it out.
    EXPECT_FALSE(esperado.contains(kSemSituacao));
}

// kVazia, at "3", tells the modes apart: "0" skips it, "1" takes it, and "2" takes it because
// 2014-08-10 is within the dates. A list narrows the mode without overriding it:
// establishment_kind names U and kVazia, but mode "0" still drops kVazia. The case names become
// test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, ModosSelecao,
    ::testing::Values(
        CasoSelecao{"movement_only", "1", "0", "", {U, kDesativado}, {fixtures::kProfA}},
        CasoSelecao{"all_but_not_approved", "1", "1", "", {U, kVazia, kDesativado}, {fixtures::kProfA}},
        CasoSelecao{"by_update_date", "1", "2", "", {U, kVazia}, {fixtures::kProfA}},
        CasoSelecao{"simplified_edition_call", "1", "1", U, {U}, {fixtures::kProfA}},
        CasoSelecao{"one_line_other_establishment", "1", "1", kVazia, {kVazia}, {}},
        CasoSelecao{"establishment_kind", "E", "0", QString(U) + "\r\n" + kVazia + "\r\n", {U},
                    {fixtures::kProfB, fixtures::kProfA}}),
    [](const ::testing::TestParamInfo<CasoSelecao>& i) { return std::string(i.param.nome); });

// ---- destination levels ------------------------------------------------------------

TEST(NiveisDestino, ranks)
{
    // The order does not follow the digits: "5" to "3" and "3" to "6" both go upwards. Equal
    // levels, as "1" to "1", do not count as superior.
    const struct {
        const char* gestor;
        const char* destino;
        bool superior;
    } casos[] = {{"E", "1", true},  {"1", "1", false}, {"5", "5", false}, {"5", "3", true}, {"3", "6", true},
                 {"1", "6", true},  {"2", "1", true},  {"9", "4", true},  {"4", "9", false}, {"3", "E", false},
                 {"6", "5", false}, {"X", "2", true},  {"8", "7", false}};
    for (const auto& c : casos)
        EXPECT_EQ(TdmMov::RankGestor(c.gestor) < TdmMov::RankDestino(c.destino), c.superior)
            << c.gestor << " -> " << c.destino;
}

struct CasoNivel {
    const char* nome;
    const char* nivel;
    const char* tipo;
    QString lista;
    bool controle;     // control rows written
    bool marca;        // statuses set to "3"
    bool kuveVinculo;  // the bonds' packet starts with the register code
};

void PrintTo(const CasoNivel& c, std::ostream* os) { *os << c.nome; }

class NiveisDestinoExportacao : public Ambiente, public ::testing::WithParamInterface<CasoNivel> {};

TEST_P(NiveisDestinoExportacao, controlRowsAndStatusMarks)
{
    const CasoNivel& c = GetParam();
    // The full edition: the manager's own level.
    dm->SetaSimplificado(false);
    // There is no where clause, so every manager row gets the level; the fixed municipality and
    // state are what the archive name is matched against below.
    executa({"update morvgest set indgestor = ?, cod_mun = '355030', sigla_est = 'SP'"}, {{c.nivel}});
    TGestor gestor;
    ASSERT_TRUE(consultas->LeGestor(gestor));
    TInfoExport info = infoFormulario(c.lista);
    info.tp_selecao = c.tipo;
    ASSERT_EQ(exporta(info), QString());
    EXPECT_EQ(info.valor_1, 1);
    // A level "1" manager's archive name carries no municipality: "KUVE1SP" and then the twelve
    // digits, against "KUVE1SP355030" for level "3". The pattern is anchored and the digit count
    // exact, so a stray municipality code would fail it.
    const QString municipio = QString(c.nivel) == "1" ? QString() : QStringLiteral("355030");
    EXPECT_TRUE(QRegularExpression("^KUVE" + QString(c.tipo) + "SP" + municipio + "\\d{12}0820143040$")
                    .match(info.texto_11)
                    .hasMatch())
        << info.texto_11.toStdString();
    EXPECT_EQ(valor("select count(*) from lmorv055") != "0", c.controle);
    // Where the marks are not set, U stays at "2", which the movement-only mode above still
    // selects.
    EXPECT_EQ(valor("select statusmov from lmorv004 where unidade_id = ?", {U}), QString(c.marca ? "3" : "2"));
    EXPECT_EQ(valor("select statusmov from lmorv037 where seq_equipe = '00000101'"), QString(c.marca ? "3" : "2"));

    QTemporaryDir pasta;
    desempacota(QDir(destino).filePath(info.texto_11 + ".bck"), pasta.path());
    packet::Packet p;
    QString erro;
    // Must be an ASSERT: the next check takes the first field, which an empty list does not have.
    ASSERT_TRUE(packet::readPacketFile(pasta.filePath("lmorv021.xml"), &p, &erro));
    EXPECT_EQ(p.fields.first().name.toUpper() == "KUVE", c.kuveVinculo);
    EXPECT_EQ(p.rows.size(), 2);
    // The full edition's protocol names the kind, the origin and the destination.
    const QStringList textos = textosRelatorio(info.texto_12);
    // The destination text is the same for every case, so it does not follow the kind in c.tipo.
    EXPECT_EQ(textos.filter(QRegularExpression("^Tipo : .*    Origem : .*   Destino : Secretaria Estadual$")).size(),
              1);
    EXPECT_TRUE(textos.contains("TOTAL : 1")) << textos.join("|").toStdString();
}

// Control rows are expected only for the two exports from level "3" to "1" and "6". Exports to the
// same level set statuses but write none, and kinds E, M and G do neither. The list changes with
// the kind: M takes a municipality code, G none.
INSTANTIATE_TEST_SUITE_P(
    Casos, NiveisDestinoExportacao,
    ::testing::Values(CasoNivel{"municipal_to_state", "3", "1", U, true, true, true},
                      CasoNivel{"state_to_state", "1", "1", U, false, true, true},
                      CasoNivel{"district_to_district", "5", "5", U, false, true, true},
                      CasoNivel{"municipal_to_national_code", "3", "6", U, true, true, false},
                      CasoNivel{"establishments", "3", "E", U, false, false, true},
                      CasoNivel{"municipalities", "3", "M", "355030", false, false, true},
                      CasoNivel{"manager_view", "2", "G", "", false, false, true}),
    [](const ::testing::TestParamInfo<CasoNivel>& i) { return std::string(i.param.nome); });

// ---- control rows across exports ---------------------------------------------------

class ControleExportacao : public Ambiente {
protected:
    QStringList controle()
    {
        return linhas("select unidade_id || ':' || status || ':' || nm_arquivo_exp from lmorv055 order by unidade_id");
    }
    // A failed ASSERT here only leaves this helper; the calling test goes on.
    void excluiComLog(const QString& id)
    {
        TInfoExclusao e;
        e.no_tabela = "LMORV004";
        e.unidade_id = id;
        e.competencia = "201408";
        ASSERT_TRUE(mov->ExcluiEstabelecimento(e, true, true));
    }
};

TEST_F(ControleExportacao, laterExportsDemoteAndDropRows)
{
    TInfoExport primeira = infoFormulario();
    ASSERT_EQ(exporta(primeira), QString());
    const QString a1 = primeira.texto_11 + ".bck";
    // The rows come in unidade_id order. Only U gets status "1"; the other two are recorded at "3"
    // with the same archive.
    EXPECT_EQ(controle(), (QStringList{QString(U) + ":1:" + a1, QString(kSemCodigo) + ":3:" + a1,
                                       QString(kVazia) + ":3:" + a1}));

    // Another establishment goes out; one never exported is deleted.
    executa({"update lmorv004 set statusmov = '2' where unidade_id = ?"}, {{kVazia}});
    excluiComLog(kSemCodigo);
    TInfoExport segunda = infoFormulario(kVazia);
    ASSERT_EQ(exporta(segunda), QString());
    const QString a2 = segunda.texto_11 + ".bck";
    // U drops from "1" to "2" but keeps the name of the archive it went in, kVazia rises from "3"
    // to "1" under the new one, and the deleted kSemCodigo loses its row.
    EXPECT_EQ(controle(), (QStringList{QString(U) + ":2:" + a1, QString(kVazia) + ":1:" + a2}));
    EXPECT_EQ(valor("select status from lmorv035 where unidade_id = ?", {kSemCodigo}), QString("3"));

    // One that went out in the latest archive is deleted: it stays as sent.
    // (The first archive was taken away for delivery: an export in its
    // minute is otherwise refused.)
    excluiComLog(kVazia);
    ASSERT_TRUE(QFile::remove(QDir(destino).filePath(a1)));
    // The report goes along with its archive; both removals succeeding also shows that the first
    // export had written the pair.
    ASSERT_TRUE(QFile::remove(QDir(destino).filePath("exp_" + primeira.texto_11 + ".qrp")));
    TInfoExport terceira = infoFormulario();
    ASSERT_EQ(exporta(terceira), QString());
    const QString a3 = terceira.texto_11 + ".bck";
    // Unlike kSemCodigo, deleted while at "3", kVazia was at "1" when deleted, so its row
    // survives, demoted to "2" and still naming the second archive.
    EXPECT_EQ(controle(), (QStringList{QString(U) + ":1:" + a3, QString(kVazia) + ":2:" + a2}));
    EXPECT_EQ(inst.log(), QString());
}
