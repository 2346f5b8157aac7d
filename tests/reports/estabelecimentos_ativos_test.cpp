// One meaning of an active establishment: a NULL deactivation reason, an
// empty one and one of blanks are all active, a real reason deactivates.
// The SQL fragment and the test on a loaded record agree value by value, and
// readers and reports list the same establishments.
#include <functional>
#include <optional>

#include "fichas_fixture.h"
#include "foundation/desativacao.h"
#include "reports/rl_duplicidades.h"
#include "reports/rl_estab_baixas.h"
#include "reports/rl_listas_estabelecimentos.h"
#include "reports/rl_profissionais_estab.h"

using fichas::Fichas;
using namespace reports;

namespace {

// GoogleTest takes ownership of the environment; the pointer exists only so that the registering
// call runs as an initialiser, before main starts the tests.
const auto* kApp = ::testing::AddGlobalTestEnvironment(new fichas::Aplicacao);

// Four establishments of one municipality and one CNPJ, each with a bond of
// the fixture's first professional; only their deactivation reasons differ.
struct Estab {
    const char* id;
    const char* kuve;
    const char* nome;
    std::optional<QString> motivo;  // nullopt: NULL
    // Written by hand instead of being computed with the functions under test, so the table can
    // contradict them.
    bool ativo;
};
// No name is contained in another, because the listing test searches for each of them with a plain
// substring match.
const Estab kEstabs[] = {
    {"3550302011111", "2011111", "ATIVO NULO", std::nullopt, true},
    {"3550302022222", "2022222", "ATIVO VAZIO", QString(""), true},
    {"3550302033333", "2033333", "ATIVO BRANCO", QString("  "), true},
    {"3550302044444", "2044444", "FECHADO MOTIVO 01", QString("01"), false},
};

// Adds the four establishments on top of the register fixture, so each test here sees both.
class Ativos : public Fichas {
protected:
    void SetUp() override
    {
        // The base must run first: it loads the register that these rows are added to and opens
        // the query module that the tests read through.
        Fichas::SetUp();
        // The two parameter lists match the two statements by position. A nullopt goes in as a
        // default db::Value and the other reasons as text, which keeps NULL and the empty string
        // separate cases.
        for (const Estab& e : kEstabs)
            dmtest::Instalacao::executa(
                inst.bancos().main,
                {"insert into lmorv004 (unidade_id, kuve, nome_fanta, codmungest, cnpj, cd_motivo_desab, statusmov)"
                 " values (?, ?, ?, '355030', '99888777000199', ?, '2')",
                 "insert into lmorv021 (unidade_id, prof_id, cod_cbo, tp_puv_nao_puv, ind_vinc, cg_horaamb)"
                 " values (?, ?, '225125', 'S', '010101', 10)"},
                {{e.id, e.kuve, e.nome, e.motivo ? db::Value(*e.motivo) : db::Value()},
                 {e.id, fixtures::kProfA}});
    }
};

// The names a reader or report shows, as one text.
struct Caso {
    const char* nome;
    bool listaAtivos;  // true: lists the active ones; false: the deactivated ones
    // Called later, in the loop of the same test, so the lambdas may capture that test's locals by
    // reference.
    std::function<QString()> mostra;
};

}  // namespace

TEST_F(Ativos, FragmentoEConferenciaDoRegistroConcordam)
{
    // Every reason the column can hold, against the SQL conditions and the
    // test on a loaded record.
    const QList<std::optional<QString>> motivos = {std::nullopt, "", " ", "  ", "01", " 1", "1 ", "X"};
    // Gives each reason its own row: the first is id M1 with code 9900001, the second M2 with
    // 9900002.
    int n = 0;
    for (const auto& motivo : motivos) {
        const QString id = QString("M%1").arg(++n);
        dmtest::Instalacao::executa(inst.bancos().main,
                                    {"insert into lmorv004 (unidade_id, kuve, cd_motivo_desab) values (?, ?, ?)"},
                                    {{id, QString("99000%1").arg(n, 2, 10, QChar('0')),
                                      motivo ? db::Value(*motivo) : db::Value()}});
        // Counts within the one row just inserted, so the answer is the text "0" or "1" whatever
        // else the table holds. The alias e must match the one passed to the SQL fragments.
        const auto conta = [&](const QString& condicao) {
            return dmtest::Instalacao::consulta(inst.bancos().main,
                                                "select count(*) from lmorv004 e where e.unidade_id = ? and " +
                                                    condicao,
                                                {id})
                .value(0);
        };
        // A loaded record has no separate NULL here: it reaches the test as a null QString.
        const bool desativado = desativacao::desativado(motivo.value_or(QString()));
        const QString rotulo = motivo ? "'" + *motivo + "'" : QString("NULL");
        // The expected value is worked out independently: "  " trims to nothing and stays active,
        // while " 1" trims to "1" and deactivates.
        EXPECT_EQ(desativado, motivo && !motivo->trimmed().isEmpty()) << rotulo.toStdString();
        EXPECT_EQ(conta(desativacao::sqlAtivo(u"e")), desativado ? "0" : "1") << rotulo.toStdString();
        // Both conditions are checked because in SQL a comparison with NULL is neither true nor
        // false: a row could otherwise drop out of both lists.
        EXPECT_EQ(conta(desativacao::sqlDesativado(u"e")), desativado ? "1" : "0") << rotulo.toStdString();
        // The same row again, this time found by its register code and not by its id.
        EXPECT_EQ(consultas->EstabDesabilitado(QString("99000%1").arg(n, 2, 10, QChar('0'))), desativado)
            << rotulo.toStdString();
    }
}

TEST_F(Ativos, LeitoresERelatoriosListamOsMesmos)
{
    const auto textosDe = [](TfrmRlPadrao& rl) {
        rl.QuickRep1.clock = reports::testing::fixedNow;
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a lambda that returns a
        // value.
        EXPECT_TRUE(rl.QuickRep1.prepare());
        QString t;
        for (int i = 0; i < rl.QuickRep1.store()->pages()->pages.size(); ++i)
            t += rl.QuickRep1.store()->pages()->pageTexts(i).join('|') + '|';
        return t;
    };
    // The trade names the establishment report cursor walks once opened.
    const auto cursor = [this](bool aberto) {
        // The opening call is the argument, so the cursor is already open when this body starts to
        // walk it.
        EXPECT_TRUE(aberto);
        QString t;
        // An empty unidade_id marks the end of the cursor and is the only way out of the loop.
        for (TEstabelecimento e;;) {
            consultas->ProximoEstabelecimentoRl(1001000, e);
            if (e.unidade_id.isEmpty())
                return t;
            t += e.nome_fanta + '|';
        }
    };
    const QList<Caso> casos = {
        {"cursor de estabelecimentos dos relatórios", true,
         [&] { return cursor(consultas->AbreEstabelecimentosRl("", "355030", "")); }},
        {"cursor dos desativados", false, [&] { return cursor(consultas->AbreRlEstabDesativados("355030")); }},
        {"estabelecimentos com profissionais", true,
         [this] {
             QString t;
             EXPECT_TRUE(consultas->AbreRlEstabsComProf("", "355030"));
             // Same walk with another record: valor1 empty ends it, and valor5 is the text
             // searched for the trade names.
             for (TInfoRl l;;) {
                 consultas->ProximoEstabComProf(l);
                 if (l.valor1.isEmpty())
                     break;
                 t += l.valor5 + '|';
             }
             return t;
         }},
        {"estabelecimento desativado pelo código", false,
         [this] {
             QString t;
             for (const Estab& e : kEstabs)
                 if (consultas->EstabDesabilitado(e.kuve))
                     t += QString(e.nome) + '|';
             return t;
         }},
        {"2011090 endereços", true,
         [&] {
             TfrmRlEndUnidades rl(*consultas);
             rl.Prepara("", "355030");
             return textosDe(rl);
         }},
        {"2011180 desativados", false,
         [&] {
             TfrmRlEstabDesativados rl(*consultas);
             rl.Prepara("355030", "SÃO PAULO");
             return textosDe(rl);
         }},
        {"2011130 CNPJ repetido", true,
         [&] {
             // Takes no filter: the rows qualify through the CNPJ they share, and the deactivated
             // one must stay out of the group.
             TfrmRlEstabCnpjDup rl(*consultas);
             return textosDe(rl);
         }},
        {"2012200 profissionais por estabelecimento", true,
         [&] {
             TfrmRlProfPorEstab rl(*consultas);
             rl.Prepara("", "355030", "");
             return textosDe(rl);
         }},
    };
    // Each name is checked both ways. FECHADO MOTIVO 01 has ativo false: a list of active ones
    // gives false == true, so it must be missing; a list of deactivated ones gives false == false,
    // so it must appear.
    for (const Caso& c : casos) {
        const QString t = c.mostra();
        for (const Estab& e : kEstabs)
            EXPECT_EQ(t.contains(e.nome), e.ativo == c.listaAtivos) << c.nome << ": " << e.nome << "\n"
                                                                   << t.toStdString();
    }
}
