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
inline QStringList retrato(const testsupport::TestDatabases& bancos) {
    QStringList r;
    for (const char* sql : {"select * from lmorv004 order by unidade_id", "select * from lmorv018 order by prof_id",
                            "select * from lmorv021 order by unidade_id, prof_id",
                            "select * from lmorv006 order by unidade_id", "select * from nmorv001 order by cod_leito"})
        r << QString::fromLatin1(sql) << linhas(bancos.main, QString::fromLatin1(sql));
    r << linhas(bancos.history, "select no_tabela, comp_chv1 from lmorv042 order by no_tabela, comp_chv1");
    return r;
}
inline QStringList retrato(const dmtest::Instalacao& inst) { return retrato(inst.bancos()); }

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

// Changes the character at `posicao` of `valor` where it stands in the data of
// `tabela` inside a backup file, so that the restored rows break a key the
// database declares. The relation's name precedes its rows in the file.
inline void alteraNoBackup(const QString& backup, const QByteArray& tabela, const QByteArray& valor, int posicao, char novo) {
    QFile f(backup);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    static const QRegularExpression relacao("LMORV[0-9]{3}");
    QList<qsizetype> achados;
    for (qsizetype at = bytes.indexOf(valor); at >= 0; at = bytes.indexOf(valor, at + 1)) {
        const QString antes = QString::fromLatin1(bytes.left(at));
        QRegularExpressionMatch ultimo;
        for (const QRegularExpressionMatch& m : relacao.globalMatch(antes)) ultimo = m;
        if (ultimo.captured(0).toLatin1() == tabela) achados << at;
    }
    ASSERT_EQ(achados.size(), 1) << "the value must stand once among the table's rows";
    bytes[achados.first() + posicao] = novo;
    f.seek(0);
    f.write(bytes);
}

// A backup archive of the installation whose main backup is changed by `altera`.
inline QString arquivoAlterado(TdmMain& dm, const dmtest::Instalacao& inst, const std::function<void(const QString&)>& altera) {
    const QString original = inst.pasta() + "original.zip";
    EXPECT_TRUE(dm.Backup(original));
    const QString pasta = inst.pasta() + "alterado/";
    bktest::extrai(original, pasta);
    altera(pasta + "KUVE.GBK");
    const QString arquivo = inst.pasta() + "alterado.zip";
    bktest::zipa(arquivo, {pasta + "KUVE.GBK", pasta + "KUVEH.GBK"});
    return arquivo;
}

// An establishment key with no repeated characters (stored as is in a
// backup file), and a waste row of it: changing the key in the backup
// (alteraNoBackup) leaves the row an orphan, so that the main database is
// restored only through the retry with inactive indexes.
inline const char kOrfa[] = "K1J2H3G4F5D6S7A8Q9W0E1R2T3Y4U5I";
inline void insereOrfaoNoBackup(const QString& banco) {
    dmtest::Instalacao::executa(banco,
                                {"insert into lmorv004 (unidade_id, r_social, statusmov, cd_motivo_desab) "
                                 "values (?, 'ESTABELECIMENTO RENOMEADO NO BACKUP', '1', '')",
                                 "insert into lmorv008 (unidade_id, codrejeito, status, statusmov, usuario) "
                                 "values (?, '05', '1', '1', 'MORV')"},
                                {{QString(kOrfa)}, {QString(kOrfa)}});
}
inline void tornaOrfao(const QString& backup) { alteraNoBackup(backup, "LMORV004", kOrfa, 0, 'X'); }

}  // namespace bktest
