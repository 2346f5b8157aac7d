#pragma once
// A long pass over an establishment's professionals, run from the real main
// window and establishment form, and stopped while it runs (the main window
// closed, or a termination signal).
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>
#include <csignal>

#include "frontend/frm_estabelecimento.h"
#include "frontend/frm_main.h"
#include "frontend/programa.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/message_recorder.h"
#include "support/test_support.h"
#include "test_installation.h"

namespace frontend_teste::passagem {

using ui::testing::MessageRecorder;

inline const QString kTelefone = QStringLiteral("1199998888");

inline QString idDoEstabelecimento(const Instalacao& inst)
{
    const QList<QStringList> l =
        testsupport::selectOnFile(inst.pasta() + "KUVE.GDB", "select first 1 unidade_id from lmorv004");
    return l.isEmpty() ? QString() : l.first().value(0);
}

// The establishment form, shown from the main window's menu, in an edit
// of the sample establishment ("Alterar") with a telephone typed in.
inline TFrmEstabelecimento* estabelecimentoEmEdicao(TFrmMain& janela, const QString& id)
{
    janela.acao("menutestabelecimento")->trigger();
    TFrmEstabelecimento* form = janela.cadastroEstabelecimento();
    form->setEscolheEstabelecimento([id](QString& escolhido, QString& nome) {
        escolhido = id;
        nome = QStringLiteral("CLINICA DE AMOSTRA");
        return true;
    });
    form->findChild<QToolButton*>("suiBtnAlt")->click();
    form->findChild<QLineEdit*>("edtTelefone")->setText(kTelefone);
    return form;
}

inline bool emEdicao(const TFrmEstabelecimento* form)
{
    return form->findChild<QLineEdit*>("edtNoKuve")->isEnabled();
}

// Whether the form still held its edit when it was hidden (the run frees
// it with the main window).
struct EdicaoAoOcultar : QObject {
    explicit EdicaoAoOcultar(TFrmEstabelecimento* f) : form(f) { form->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == form && e->type() == QEvent::Hide)
            edicao = emEdicao(form);
        return false;
    }
    TFrmEstabelecimento* form;
    bool edicao = true;
};

// The register grown to `quantos` professionals more, each with a bond
// like the sample's at the establishment `id`, all waiting to be checked and
// none with a finding (names of letters, valid CPFs): a pass over them takes
// half a minute or more, and leaves the establishment approved.
inline void cresceCadastro(const Instalacao& inst, const QString& id, int quantos)
{
    testsupport::execOnFile(
        inst.pasta() + "KUVE.GDB",
        {QString("execute block as "
                 "declare i integer = 0; declare k integer; declare s integer; declare d integer; "
                 "declare b varchar(11); declare p varchar(16); declare n varchar(60); "
                 "begin while (:i < %1) do begin "
                 // The CPF: nine digits and their two check digits.
                 "b = 100000000 + :i; "
                 "s = 0; k = 1; while (:k <= 9) do begin "
                 "s = :s + cast(substring(:b from :k for 1) as integer) * (11 - :k); k = :k + 1; end "
                 "d = mod(:s, 11); if (:d < 2) then d = 0; else d = 11 - :d; b = :b || :d; "
                 "s = 0; k = 1; while (:k <= 10) do begin "
                 "s = :s + cast(substring(:b from :k for 1) as integer) * (12 - :k); k = :k + 1; end "
                 "d = mod(:s, 11); if (:d < 2) then d = 0; else d = 11 - :d; b = :b || :d; "
                 "p = '7' || lpad(:i, 15, '0'); "
                 "n = 'PROFISSIONAL ' || replace(replace(replace(replace(replace(replace(replace(replace(replace("
                 "replace(lpad(:i, 5, '0'), '0', 'A'), '1', 'B'), '2', 'C'), '3', 'D'), '4', 'E'), '5', 'F'), "
                 "'6', 'G'), '7', 'H'), '8', 'I'), '9', 'J'); "
                 "insert into lmorv018 (prof_id, cpf_prof, nome_prof, nome_mae, data_nasc, cod_mun, sexo, codorgemis, "
                 "num_ident, sigla_est, dtemiident, logradouro, numero, bairrodist, cod_cep, codescolar, ind_nacio, "
                 "statusmov, data_atu, usuario) values (:p, :b, :n, "
                 "'JOANA SILVA', '1975-05-15', '355030', 'F', '10', '123456', 'SP', '1995-01-20', 'RUA A', '10', "
                 "'CENTRO', '01504000', '09', '1', '7', current_date, 'MORV'); "
                 "insert into lmorv021 (unidade_id, prof_id, cod_cbo, tp_puv_nao_puv, ind_vinc, cg_horaamb, statusmov, "
                 "data_atu, usuario, tp_preceptor, tp_residente) select first 1 unidade_id, :p, cod_cbo, "
                 "tp_puv_nao_puv, ind_vinc, cg_horaamb, '2', current_date, 'MORV', tp_preceptor, tp_residente "
                 "from lmorv021 where unidade_id = '%2' and prof_id not starting with '7'; "
                 "i = :i + 1; end end")
             .arg(quantos)
             .arg(id)});
}

// How many of the grown register's professionals a pass has checked.
inline int checados(const Instalacao& inst)
{
    return testsupport::selectOnFile(inst.pasta() + "KUVE.GDB",
                                     "select count(*) from lmorv018 where prof_id starting with '7' and statusmov <> '7'")
        .value(0)
        .value(0)
        .toInt();
}

// Closes the main window once the progress box of a pass has gone through
// `registros` records, and answers "OK" to the form's question; records
// whether a report preview was ever shown.
struct FechaDuranteAPassagem : QObject {
    FechaDuranteAPassagem(Programa& p, MessageRecorder& m, int r, bool s = false)
        : programa(p), mensagens(m), registros(r), porSinal(s)
    {
        qApp->installEventFilter(this);
        QObject::connect(&relogio, &QTimer::timeout, [this]() {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* barra = w->isVisible() && w->objectName() == "FrmAcompanhaConsiste"
                                  ? w->findChild<QProgressBar*>("PrgConsiste")
                                  : nullptr;
                if (!barra || barra->value() < registros)
                    continue;
                relogio.stop();
                emAndamento = true;
                desde.start();
                if (porSinal) {
                    raise(SIGTERM);
                } else {
                    mensagens.answerNext(ui::mrOk);
                    programa.janelaPrincipal()->close();
                }
                return;
            }
        });
        relogio.start(20);
    }
    ~FechaDuranteAPassagem() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o->objectName() == "frmDlgPreviewRls")
            previa = true;
        return false;
    }
    Programa& programa;
    MessageRecorder& mensagens;
    int registros;
    bool porSinal;
    QTimer relogio;
    QElapsedTimer desde;
    bool emAndamento = false;
    bool previa = false;
};

}  // namespace frontend_teste::passagem
