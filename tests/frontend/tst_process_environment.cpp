// What the process sets up around the program: Qt's stock dialogs speak
// Portuguese once the program's translations are loaded.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "frontend/process_environment.h"

class TstProcessEnvironment : public QObject {
    Q_OBJECT
private slots:
    // Titles are the captions alone: no display name for the window system
    // to append to them.
    void noDisplayNameIsAddedToTitles()
    {
        processo::IdentificaAplicacao();
        QCOMPARE(QCoreApplication::applicationName(), QString("GKUVE"));
        QCoreApplication::setApplicationName("outro");
        QCOMPARE(QGuiApplication::applicationDisplayName(), QString("outro"));  // follows the name: none was set
        processo::IdentificaAplicacao();
    }

    void fileDialogSpeaksPortuguese()
    {
        QVERIFY(processo::CarregaTraducoesQt(*qApp));
        QFileDialog dlg(nullptr, "Geração de cópia de segurança", QDir::tempPath(), "Arquivo Backup ( zip ) (*.zip)");
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const QString examinar = dlg.findChild<QLabel*>("lookInLabel")->text();
        const QString nome = dlg.findChild<QLabel*>("fileNameLabel")->text();
        const QString tipo = dlg.findChild<QLabel*>("fileTypeLabel")->text();
        auto* botoes = dlg.findChild<QDialogButtonBox*>("buttonBox");
        const QString salvar = botoes->button(QDialogButtonBox::Save)->text();
        const QString cancelar = botoes->button(QDialogButtonBox::Cancel)->text();
        dlg.hide();
        QCOMPARE(dlg.windowTitle(), QString("Geração de cópia de segurança"));
        for (const QString ingles : {"Look in:", "File name:", "Files of type:", "&Save", "Save", "Cancel"})
            QVERIFY2(!QStringList({examinar, nome, tipo, salvar, cancelar}).contains(ingles), qPrintable(ingles));
        QCOMPARE(QString(cancelar).remove(QChar(0x26)), QString("Cancelar"));
        QCOMPARE(QString(salvar).remove(QChar(0x26)), QString("Salvar"));
    }

    // The type column of the file dialogs names folders (and the root, as
    // its drive) in Portuguese too.
    void fileDialogNamesFoldersInPortuguese()
    {
        QVERIFY(processo::CarregaTraducoesQt(*qApp));
        QTemporaryDir pasta;
        QVERIFY(QDir(pasta.path()).mkdir("copias"));
        QFileDialog dlg(nullptr, "Restauração de cópia de segurança", pasta.path(), "Arquivo Backup ( zip ) (*.zip)");
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto* modelo = dlg.findChild<QFileSystemModel*>();
        QVERIFY(modelo);
        const auto tipo = [&](const QString& caminho) {
            const QModelIndex i = modelo->index(caminho);
            return modelo->index(i.row(), 2, i.parent()).data().toString();
        };
        QTRY_COMPARE(tipo(pasta.filePath("copias")), QString("Pasta"));
        QTRY_COMPARE(tipo("/"), QString("Unidade"));
        dlg.hide();
    }
};

QTEST_MAIN(TstProcessEnvironment)
#include "tst_process_environment.moc"
