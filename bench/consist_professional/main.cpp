// Writes N professionals (1 000 by default), each with two bonds at the
// register fixture's establishment, then on one set of the library's data
// modules: loads them all (the baseline), runs each loaded record through
// the record run ConsisteEGravaProfissional (rules, store, statusmov), and
// prints the milliseconds per professional and the ratio run/load (goal: at
// most 3). Then times one ConsisteProfIndivDll call of the shared library on
// the same base: its fixed cost (own connections, catalogue check, the
// base-wide checks), with no goal.
#include "consistency/armazem_criticas.h"
#include "consistency/catalogo_mensagens.h"
#include "consistency/consiste.h"
#include "consistency/contexto.h"
#include "consistency/dm_consist.h"
#include "fixtures/fixture_register.h"
#include "foundation/error_log.h"
#include "platform/ui/mensagem.h"
#include "support/test_databases.h"
#include "support/test_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QString cpf(int n)
{
    QString d = QString::number(100000000 + n * 7919).right(9);
    for (int k : {10, 11}) {
        int soma = 0;
        for (int i = 0; i < d.size(); ++i)
            soma += (d.at(i).unicode() - '0') * (k - i);
        const int r = soma % 11;
        d += QString::number(r < 2 ? 0 : 11 - r);
    }
    return d;
}

// A name of letters only ("PROFISSIONAL BACD").
QString nome(int n)
{
    QString s;
    for (int i = 0; i < 4; ++i, n /= 20)
        s += QChar('B' + n % 20);
    return "PROFISSIONAL " + s;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int total = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;

    QTemporaryDir dir;
    const QString pasta = dir.path() + "/";
    const testsupport::TestDatabases bancos = testsupport::copyDatabases(pasta);
    fixtures::loadRegister(bancos);
    if (!testsupport::writeLocalInstallation(pasta))
        return 1;
    error_log::setFolder(pasta);
    ui::setMessageResponder([](const ui::MessageRequest&) { return ui::mrOk; });

    const QString u = fixtures::kUnidadeId;
    QStringList comandos;
    QList<QList<db::Value>> params;
    QStringList ids;
    for (int i = 0; i < total; ++i) {
        const QString c = cpf(i);
        const QString id = "00000" + c;
        ids << id;
        comandos << "insert into lmorv018 (prof_id, cpf_prof, nome_prof, nome_mae, data_nasc, cod_mun, sexo, "
                    "codorgemis, num_ident, sigla_est, dtemiident, logradouro, numero, bairrodist, cod_cep, "
                    "codescolar, ind_nacio, statusmov, data_atu, usuario) values (?, ?, ?, 'JOANA SILVA', "
                    "?, '355030', 'F', '10', '123456', 'SP', ?, 'RUA A', '10', 'CENTRO', "
                    "'01504000', '09', '1', '7', current_date, 'MORV')";
        params << QList<db::Value>{id, c, nome(i), QDate(1975, 5, 15), QDate(1995, 1, 20)};
        for (const char* cbo : {"225125", "223505"}) {
            comandos << "insert into lmorv021 (unidade_id, prof_id, cod_cbo, tp_puv_nao_puv, ind_vinc, cg_horaamb, "
                        "statusmov, data_atu, usuario, tp_preceptor, tp_residente) "
                        "values (?, ?, ?, 'S', '010101', '20', '2', current_date, 'MORV', '2', '2')";
            params << QList<db::Value>{u, id, QString(cbo)};
        }
    }
    testsupport::execOnFile(bancos.main, comandos, params);

    consiste::Contexto ctx;
    if (!ctx.conecta()) {
        std::fprintf(stderr, "no connection\n");
        return 1;
    }
    consiste::VerificaMensagens(ctx);

    QElapsedTimer relogio;
    relogio.start();
    QList<TProfissional> profissionais;
    for (const QString& id : ids)
        profissionais << ctx.dados().CarregaProfissionalId(id);
    const double carga = relogio.nsecsElapsed() / 1e6;

    relogio.restart();
    int limpos = 0;
    for (const TProfissional& p : profissionais) {
        consiste::EscopoCriticas escopo;
        escopo.profissionais = true;
        escopo.especifico = true;
        escopo.profId = p.prof_id;
        limpos += consiste::ConsisteEGravaProfissional(ctx, p, 1, QString(), escopo) ? 1 : 0;
    }
    const double execucao = relogio.nsecsElapsed() / 1e6;

    relogio.restart();
    const consiste::Resultado r = ConsisteProfIndivDll(profissionais.first());
    const double chamada = relogio.nsecsElapsed() / 1e6;

    std::printf("professionals: %d (clean: %d), two bonds each\n", total, limpos);
    std::printf("load alone:        %8.3f ms per professional\n", carga / total);
    std::printf("record run:        %8.3f ms per professional\n", execucao / total);
    std::printf("ratio run / load:  %8.2f (goal <= 3)\n", execucao / carga);
    std::printf("one ConsisteProfIndivDll call: %.1f ms (outcome %d; fixed cost, no goal)\n", chamada, int(r));
    return 0;
}
