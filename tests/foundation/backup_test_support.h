#pragma once
// Helpers of the backup and restore tests: whole-table dumps, a recorder of
// the restore's captions, a stand-in for the version upgrade, and archives
// made from the installation's own backup.
#include "dm_main_fixture.h"
#include "foundation/progress_sink.h"
#include "foundation/version_upgrade.h"
#include "platform/archive/zip_archive.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <zip.h>

namespace bktest {

// Every row of a select, columns joined by "|", in the select's order.
inline QStringList linhas(const QString& banco, const QString& sql) {
    QStringList out;
    for (const QStringList& linha : testsupport::selectOnFile(banco, sql)) out << linha.join('|');
    return out;
}

// What a restore must give back: register rows of the main database and a
// row of the history database's journal.
inline QStringList retrato(const dmtest::Instalacao& inst) {
    QStringList r;
    for (const char* sql : {"select * from lmorv004 order by unidade_id", "select * from lmorv018 order by prof_id",
                            "select * from lmorv021 order by unidade_id, prof_id",
                            "select * from lmorv006 order by unidade_id", "select * from nmorv001 order by cod_leito"})
        r << QString::fromLatin1(sql) << linhas(inst.bancos().main, QString::fromLatin1(sql));
    r << linhas(inst.bancos().history, "select no_tabela, comp_chv1 from lmorv042 order by no_tabela, comp_chv1");
    return r;
}

class Etapas : public ProgressSink {
public:
    QStringList captions;
    void setCaption(const QString& caption) override { captions << caption; }
    void setGauge(int, int) override {}
};

// An upgrade that knows the versions it is told and records its calls.
class AtualizacaoDeTeste : public AtualizacaoVersao {
public:
    QStringList conhecidas;
    bool resultado = true;
    QStringList chamadas;
    AtualizacaoDeTeste() { instalaAtualizacaoVersao(this); }
    ~AtualizacaoDeTeste() override { instalaAtualizacaoVersao(nullptr); }
    bool IdentificaVersao(const QString& versao) override {
        chamadas << "IdentificaVersao " + versao;
        return conhecidas.contains(versao);
    }
    bool AtualizaBase(ProgressSink*, bool fazBackup, const std::function<bool()>& antesDaConclusao) override {
        chamadas << QStringLiteral("AtualizaBase %1").arg(fazBackup);
        return resultado && (!antesDaConclusao || antesDaConclusao());
    }
};

// Files left in the program's private work folder.
inline QStringList sobrasTemporarias(const TdmMain& dm) {
    QStringList sobras;
    QDirIterator it(dm.PastaTemporaria(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) sobras << it.next();
    return sobras;
}

// The backups inside an archive, extracted into `pasta`.
inline void extrai(const QString& arquivo, const QString& pasta) {
    const archive::ZipResult r = archive::extractZip(arquivo, pasta);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
}

inline void zipa(const QString& arquivo, const QStringList& arquivos) {
    QFile::remove(arquivo);
    const archive::ZipResult r = archive::createZip(arquivo, arquivos);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
}

}  // namespace bktest
