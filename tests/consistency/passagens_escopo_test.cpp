// What a full pass leaves alone: on a base of two municipalities, a
// consistency or warning pass restricted to a municipality, to some
// establishments or to a mode, or cancelled part-way, rewrites the records it
// checks and leaves every other record exactly as it was (its findings, its
// warnings, its statusmov, its teams' and bonds' statusmov). Only a pass over
// the whole base also clears the rows of records no pass can check.
#include "passagens_fixture.h"

#include "consistency/controle_advertencia.h"
#include "consistency/marcas_consistencia.h"
#include "consistency/rules/regras_estabelecimento.h"

#include <QMap>
#include <QSet>
#include <functional>

using namespace consiste;
using namespace passagenstest;

namespace {

// Everything stored about each record, keyed "E:<unidade_id>" for an
// establishment (its status, its teams' and bonds' statuses, its own rows
// of TRMORV02 and TRMORV05) and "P:<prof_id>" for a professional (his status
// and his "MOD_PROF" rows).
struct Retrato {
    QMap<QString, QStringList> status, linhas;
};

class PassagensDuasCidades : public Passagens {
protected:
    void SetUp() override
    {
        Passagens::SetUp();
        outra = coluna("select first 1 cod_mun from nmorv005 where cod_mun <> '355030' order by cod_mun");
        ASSERT_FALSE(outra.isEmpty());
        // The second half of the copies is managed by the other municipality;
        // two copies serve the public system, as the fixture establishment.
        QStringList comandos;
        QList<QList<db::Value>> params;
        for (int i = 24; i < 47; ++i) {
            comandos << "update lmorv004 set codmungest = ? where unidade_id = ?";
            params << QList<db::Value>{outra, fixtures::idEstabPassagem(i)};
        }
        for (int i : {5, 30}) {
            comandos << "insert into lmorv006 (unidade_id, codatprest, cod_conven, status, statusmov, usuario, "
                        "data_atu) values (?, '02', '01', '1', '2', 'MORV', '01.08.2014')";
            params << QList<db::Value>{fixtures::idEstabPassagem(i)};
        }
        executa(comandos, params);
    }

    // Every record waiting to be checked, with an old finding and an old
    // warning of its own; the fixture establishment's support team failed.
    void reinicia()
    {
        executa({"delete from trmorv02", "delete from trmorv05",
                 "update lmorv004 set statusmov = '7' where coalesce(cd_motivo_desab, '') = ''",
                 "update lmorv018 set statusmov = '7'", "update lmorv037 set statusmov = '1' where seq_equipe = '00000202'"});
        semeiaCriticas("trmorv02");
        semeiaCriticas("trmorv05");
    }

    Retrato retrato() const
    {
        Retrato r;
        const QString& banco = inst.bancos().main;
        for (const QStringList& l :
             testsupport::selectOnFile(banco, "select unidade_id, coalesce(statusmov, '') from lmorv004"))
            r.status["E:" + l.value(0)] << "#estabelecimento=" + l.value(1);  // first once sorted
        for (const QStringList& l : testsupport::selectOnFile(
                 banco, "select unidade_id, cod_mun || cod_area || seq_equipe || '=' || coalesce(statusmov, '') "
                        "from lmorv037"))
            r.status["E:" + l.value(0)] << "equipe " + l.value(1);
        for (const QStringList& l : testsupport::selectOnFile(
                 banco, "select unidade_id, prof_id || cod_cbo || '=' || coalesce(statusmov, '') from lmorv021"))
            r.status["E:" + l.value(0)] << "vínculo " + l.value(1);
        for (const QStringList& l :
             testsupport::selectOnFile(banco, "select prof_id, coalesce(statusmov, '') from lmorv018"))
            r.status["P:" + l.value(0)] << "#profissional=" + l.value(1);
        for (const char* tabela : {"trmorv02", "trmorv05"})
            for (const QStringList& l : testsupport::selectOnFile(
                     banco, QString("select unidade_id, nome_mod, campo, status, ocorrencia, identifica, unidade_no "
                                    "from %1")
                                .arg(QLatin1String(tabela)))) {
                const QString chave = l.value(1) == "MOD_PROF" ? "P:" + l.value(6) : "E:" + l.value(0);
                r.linhas[chave] << QLatin1String(tabela) + "|" + l.join('|');
            }
        for (auto* m : {&r.status, &r.linhas})
            for (QStringList& v : *m)
                v.sort();
        return r;
    }

    QSet<QString> chaves(const char* prefixo, const QString& sql, const QList<db::Value>& params = {}) const
    {
        QSet<QString> s;
        for (const QString& id : consulta(sql, params))
            s << prefixo + id;
        return s;
    }

    // Records inside the pass lost their old rows of the pass's table (the
    // other table's stay) and, for a consistency pass, left their status;
    // every other record is exactly as before. `livres`: records outside
    // whose status alone may follow those inside (an establishment where a
    // professional with findings has a bond).
    void confere(const std::string& caso, const Retrato& antes, const Retrato& depois, const QSet<QString>& dentro,
                 bool consistencia, const QSet<QString>& livres = {}) const
    {
        ASSERT_FALSE(dentro.isEmpty()) << caso;
        const QString tabela = consistencia ? "trmorv02|" : "trmorv05|";
        const auto outraTabela = [&](const QStringList& l) {
            QStringList r;
            for (const QString& x : l)
                if (!x.startsWith(tabela))
                    r << x;
            return r;
        };
        QSet<QString> todas;
        for (const auto* m : {&antes.status, &antes.linhas, &depois.status, &depois.linhas})
            for (auto it = m->begin(); it != m->end(); ++it)
                todas << it.key();
        int fora = 0;
        for (const QString& k : todas) {
            const std::string onde = caso + " " + k.toStdString();
            const QStringList linhas = depois.linhas.value(k);
            if (dentro.contains(k)) {
                const QString velha = k.startsWith("E:") ? "|9999|" : "|9998|";
                for (const QString& l : linhas)
                    EXPECT_FALSE(l.startsWith(tabela) && l.contains(velha)) << onde << " " << l.toStdString();
                EXPECT_EQ(outraTabela(linhas), outraTabela(antes.linhas.value(k))) << onde;
                if (consistencia)
                    EXPECT_NE(depois.status.value(k).value(0), antes.status.value(k).value(0)) << onde;
                else
                    EXPECT_EQ(depois.status.value(k), antes.status.value(k)) << onde;
                continue;
            }
            ++fora;
            EXPECT_EQ(linhas, antes.linhas.value(k)) << onde;
            if (!livres.contains(k)) {
                EXPECT_EQ(depois.status.value(k), antes.status.value(k)) << onde;
            }
        }
        EXPECT_GT(fora, 0) << caso;
    }

    // The establishments where one of `profissionais` has a bond.
    QSet<QString> estabelecimentosDe(const QSet<QString>& profissionais) const
    {
        QSet<QString> s;
        for (const QStringList& l :
             testsupport::selectOnFile(inst.bancos().main, "select prof_id, unidade_id from lmorv021"))
            if (profissionais.contains("P:" + l.value(0)))
                s << "E:" + l.value(1);
        return s;
    }

    struct Caso {
        const char* nome;
        std::function<void(FiltroPassagem&)> filtro;
        QString dentro;  // the records the pass must check (their keys)
        QList<db::Value> params = {};
        int pararEm = 0;         // cancel after this many records (0: never)
        QStringList antes = {};  // statements run before the pass
    };
    using Passagem = std::function<ResultadoPassagem(Contexto&, const FiltroPassagem&, ProgressSink*)>;

    // Each case from a fresh start: the pass, then what it left.
    // `profissionais`: the pass checks professionals (else establishments).
    void roda(const QList<Caso>& casos, const Passagem& passagem, bool consistencia, bool profissionais)
    {
        for (const Caso& c : casos) {
            reinicia();
            executa(c.antes);
            const QSet<QString> dentro = chaves(profissionais ? "P:" : "E:", c.dentro, c.params);
            const Retrato antes = retrato();
            Contexto& ctx = conecta();
            FiltroPassagem filtro;
            c.filtro(filtro);
            Painel painel;
            painel.pararEm = c.pararEm;
            const ResultadoPassagem r = passagem(ctx, filtro, &painel);
            EXPECT_EQ(r.fim, c.pararEm ? FimPassagem::Cancelada : FimPassagem::Completa)
                << c.nome << r.erro.toStdString();
            // A professional with findings makes the establishments of his
            // bonds not approved: their statuses follow him, their rows do not.
            confere(c.nome, antes, retrato(), dentro, consistencia,
                    profissionais && consistencia ? estabelecimentosDe(dentro) : QSet<QString>{});
        }
    }

    QString outra;
};

const char kAtivos[] = "select unidade_id from lmorv004 where coalesce(cd_motivo_desab, '') = ''";

TEST_F(PassagensDuasCidades, EstablishmentPassRewritesOnlyWhatItChecks)
{
    const QString pendenteSemPuv = QString(kAtivos) +
                                   " and codmungest = '355030' and not exists (select 1 from lmorv006 c where "
                                   "c.unidade_id = lmorv004.unidade_id and c.cod_conven = '01')";
    const QList<Caso> casos = {
        {"município",
         [&](FiltroPassagem& f) {
             f.modo = 3;
             f.municipios = {outra};
         },
         QString(kAtivos) + " and codmungest = ?", {outra}},
        {"estabelecimentos",
         [](FiltroPassagem& f) {
             f.modo = 3;
             f.estabelecimentos = {fixtures::idEstabPassagem(3), fixtures::idEstabPassagem(30)};
         },
         "select unidade_id from lmorv004 where unidade_id in (?, ?)",
         {fixtures::idEstabPassagem(3), fixtures::idEstabPassagem(30)}},
        {"Puv", [](FiltroPassagem& f) { f.modo = 1; },
         QString(kAtivos) + " and exists (select 1 from lmorv006 c where c.unidade_id = lmorv004.unidade_id and "
                            "c.cod_conven = '01')"},
        {"Não Puv de um município",
         [](FiltroPassagem& f) {
             f.modo = 2;
             f.municipios = {"355030"};
         },
         pendenteSemPuv},
        // Ten copies already approved stay out; the fixture establishment,
        // approved too, is taken because its support team failed.
        {"pendentes", [](FiltroPassagem& f) { f.modo = 0; },
         QString(kAtivos) + " and unidade_id not between ? and ?",
         {fixtures::idEstabPassagem(0), fixtures::idEstabPassagem(9)}, 0,
         {"update lmorv004 set statusmov = '2' where unidade_id = '" + QString(fixtures::kUnidadeId) +
              "' or unidade_id between '" + fixtures::idEstabPassagem(0) + "' and '" + fixtures::idEstabPassagem(9) +
              "'"}},
        {"cancelada", [](FiltroPassagem& f) { f.modo = 3; }, QString(kAtivos) + " order by 1 rows 10", {}, 10},
    };
    roda(
        casos,
        [](Contexto& c, const FiltroPassagem& f, ProgressSink* p) {
            return ConsisteTodosEstabelecimentos(c, f, ha(1), regras::PassagemDaBiblioteca(), p);
        },
        true, false);
}

TEST_F(PassagensDuasCidades, ProfessionalPassRewritesOnlyWhatItChecks)
{
    const QString pendentes = "select prof_id from lmorv018 where statusmov in ('1', '7')";
    const QList<Caso> casos = {
        {"município", [&](FiltroPassagem& f) { f.municipios = {outra}; },
         "select distinct v.prof_id from lmorv021 v join lmorv004 e on e.unidade_id = v.unidade_id "
         "where e.codmungest = ?",
         {outra}},
        {"estabelecimento", [](FiltroPassagem& f) { f.estabelecimentos = {fixtures::idEstabPassagem(30)}; },
         "select prof_id from lmorv021 where unidade_id = ?", {fixtures::idEstabPassagem(30)}},
        {"pendentes", [](FiltroPassagem& f) { f.modo = 0; }, pendentes, {}, 0,
         {"update lmorv018 set statusmov = '2' where prof_id < '" + fixtures::idProfPassagem(100) + "'"}},
        {"cancelada", [](FiltroPassagem& f) { f.modo = 3; }, "select prof_id from lmorv018 order by 1 rows 100", {},
         100},
    };
    roda(
        casos,
        [](Contexto& c, const FiltroPassagem& f, ProgressSink* p) { return ConsisteTodosProfissionais(c, f, ha(1), p); },
        true, true);
}

TEST_F(PassagensDuasCidades, WarningPassesRewriteOnlyWhatTheyCheck)
{
    const auto municipio = [&](FiltroPassagem& f) { f.municipios = {outra}; };
    const auto todos = [](FiltroPassagem&) {};
    roda({{"município", municipio, QString(kAtivos) + " and codmungest = ?", {outra}},
          {"estabelecimento", [](FiltroPassagem& f) { f.estabelecimentos = {fixtures::idEstabPassagem(3)}; },
           "select unidade_id from lmorv004 where unidade_id = ?", {fixtures::idEstabPassagem(3)}},
          {"cancelada", todos, QString(kAtivos) + " order by 1 rows 10", {}, 10}},
         AdverteEstabelecimentos, false, false);
    roda({{"profissionais de um município", municipio,
           "select distinct v.prof_id from lmorv021 v join lmorv004 e on e.unidade_id = v.unidade_id "
           "where e.codmungest = ?",
           {outra}},
          {"profissionais, cancelada", todos, "select prof_id from lmorv018 order by 1 rows 100", {}, 100}},
         AdverteProfissionais, false, true);

    // Both passes of one municipality: no complete-warning marker.
    reinicia();
    Contexto& ctx = conecta();
    ASSERT_FALSE(AdvertenciaJaExecutada(ctx));
    FiltroPassagem umMunicipio;
    municipio(umMunicipio);
    const ResultadoAdvertencia r = PassagemAdvertencia(ctx, umMunicipio, nullptr);
    EXPECT_TRUE(r.sucesso);
    EXPECT_FALSE(r.marcaGravada);
    EXPECT_FALSE(AdvertenciaJaExecutada(ctx));
}

// The first complete pass after an upgrade or a restore: every old row goes,
// those of records no pass can check included (a disabled establishment, a
// removed one, an empty id, a removed professional); cancelled, it keeps them.
TEST_F(PassagensDuasCidades, AWholeBasePassClearsEveryOldRowOnceItIsThrough)
{
    const QString ins = "insert into %1 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, unidade_no) "
                        "values (?, ?, 'velho', '1', '9997', 'órfã', ?)";
    const QList<QList<db::Value>> orfas = {{"3550309999999", "MOD_BAS", ""},
                                           {"", "MOD_EQUIP", ""},
                                           {fixtures::kUnidadeId, "MOD_PROF", "9999999999999999"},
                                           {"", "MOD_PROF", ""}};
    const auto semeiaOrfas = [&] {
        for (const char* tabela : {"trmorv02", "trmorv05"})
            executa(QStringList(orfas.size(), QString(ins).arg(QLatin1String(tabela))), orfas);
    };
    const auto restantes = [&](const char* tabela) {
        return consulta(QString("select count(*) from %1 where ocorrencia in ('9997', '9998', '9999')")
                            .arg(QLatin1String(tabela)))
            .value(0)
            .toInt();
    };
    reinicia();
    semeiaOrfas();
    const int avisos = restantes("trmorv05");
    OpcoesConsistencia opcoes;
    opcoes.regras = regras::PassagemDaBiblioteca();
    FiltroPassagem todaBase;
    todaBase.modo = 3;
    {
        // Cancelled: the records not checked and the orphans keep their rows.
        Contexto& ctx = conecta();
        Painel painel;
        painel.pararEm = 10;
        const ResultadoConsistencia r = PassagemConsistencia(ctx, todaBase, opcoes, &painel);
        EXPECT_TRUE(r.cancelada);
        EXPECT_EQ(consulta("select count(*) from trmorv02 where ocorrencia = '9997'"), QStringList{"4"});
        EXPECT_EQ(coluna("select count(*) from trmorv02 where unidade_id = '3550302099999' and ocorrencia = '9999'"),
                  "1");
    }
    {
        Contexto& ctx = conecta();
        const ResultadoConsistencia r = PassagemConsistencia(ctx, todaBase, opcoes, nullptr);
        EXPECT_TRUE(r.sucesso) << r.estabelecimentos.erro.toStdString() << r.profissionais.erro.toStdString();
        EXPECT_EQ(restantes("trmorv02"), 0) << consulta("select unidade_id || nome_mod || unidade_no from trmorv02 "
                                                        "where ocorrencia in ('9997', '9998', '9999')")
                                                   .join('\n')
                                                   .toStdString();
        // The warnings are the warning pass's.
        EXPECT_EQ(restantes("trmorv05"), avisos);
        const ResultadoAdvertencia a = PassagemAdvertencia(ctx, FiltroPassagem{}, nullptr);
        EXPECT_TRUE(a.sucesso);
        EXPECT_TRUE(a.marcaGravada);
        EXPECT_EQ(restantes("trmorv05"), 0);
    }
}

}  // namespace
