// Archives and restores about 50 MB of XML data packets like those of an
// export, and runs gzip -1 over the same bytes in the same run.
// Prints MB/s of each side and the ratios. Run by hand: bench_archive [MB]

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

#include "movement/archive/backup_file.h"

namespace {

// One packet: the metadata of a few fields and rows of attributes, the
// shape the packet writer produces.
QByteArray packet(std::mt19937& gen, qint64 bytes) {
    static const char* const names[] = {"MARIA", "JOSE", "ANA", "JOAO", "ANTONIO", "FRANCISCA", "CARLOS", "PAULO"};
    static const char* const streets[] = {"RUA DAS FLORES", "AV BRASIL", "TRAVESSA SAO JOAO", "RUA SETE"};
    QByteArray out = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                     "<FIELD attrname=\"UNIDADE_ID\" fieldtype=\"string\" WIDTH=\"31\"/>"
                     "<FIELD attrname=\"PROF_ID\" fieldtype=\"string\" WIDTH=\"16\"/>"
                     "<FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"60\"/>"
                     "<FIELD attrname=\"LOGRADOURO\" fieldtype=\"string\" WIDTH=\"60\"/>"
                     "<FIELD attrname=\"CARGA_HOR\" fieldtype=\"i4\"/>"
                     "<FIELD attrname=\"DATA_ATU\" fieldtype=\"date\"/>"
                     "</FIELDS><PARAMS/></METADATA><ROWDATA>";
    while (out.size() < bytes) {
        out += "<ROW UNIDADE_ID=\"" + QByteArray::number(3500000000000LL + gen() % 9999999) + "\" PROF_ID=\""
               + QByteArray::number(qulonglong(gen()) * 1000 + gen() % 1000, 16).toUpper() + "\" NOME=\""
               + names[gen() % 8] + " " + names[gen() % 8] + " DA SILVA\" LOGRADOURO=\"" + streets[gen() % 4] + " "
               + QByteArray::number(gen() % 3000) + "\" CARGA_HOR=\"" + QByteArray::number(gen() % 60)
               + "\" DATA_ATU=\"2024" + QByteArray::number(10 + gen() % 3) + QByteArray::number(10 + gen() % 18)
               + "\"/>";
    }
    return out + "</ROWDATA></DATAPACKET>";
}

double seconds(QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

double runGzip(const QStringList& args, const QString& output) {
    QProcess gzip;
    gzip.setStandardOutputFile(output);
    QElapsedTimer t;
    t.start();
    gzip.start(QStringLiteral("gzip"), args);
    if (!gzip.waitForFinished(-1) || gzip.exitCode() != 0) {
        std::fprintf(stderr, "gzip failed: %s\n", qPrintable(gzip.errorString()));
        return -1;
    }
    return seconds(t);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 50;
    const qint64 total = megabytes * 1024 * 1024;
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("packets"));

    // 63 packets, most small, a few large, as an export writes them.
    std::mt19937 gen(42);
    QStringList files;
    qint64 written = 0;
    for (int i = 0; i < 63; ++i) {
        const qint64 size = i < 60 ? total / 600 : (total - total / 10) / 3;
        const QString path = dir.filePath(QStringLiteral("packets/lmorv%1.xml").arg(i, 3, 10, QLatin1Char('0')));
        QFile f(path);
        const QByteArray bytes = packet(gen, size);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return 1;
        written += bytes.size();
        files << path;
    }
    const double mb = double(written) / (1024.0 * 1024.0);

    TBackupFile bf;
    bf.BackupTitle = QStringLiteral("Exportação de Estabelecimento para Secretaria Estadual");
    QElapsedTimer t;
    t.start();
    if (!bf.Backup({dir.filePath("packets/*.xml")}, dir.filePath("x.bck"))) return 1;
    const double packSeconds = seconds(t);
    const qint64 archiveSize = QFileInfo(dir.filePath("x.bck")).size();

    t.restart();
    if (!bf.Restore(dir.filePath("x.bck"), dir.filePath("out"))) return 1;
    const double unpackSeconds = seconds(t);

    const double gzipSeconds = runGzip(QStringList{"-1", "-c"} + files, dir.filePath("x.gz"));
    const qint64 gzipSize = QFileInfo(dir.filePath("x.gz")).size();
    const double gunzipSeconds = runGzip({"-d", "-c", dir.filePath("x.gz")}, QProcess::nullDevice());
    if (gzipSeconds <= 0 || gunzipSeconds <= 0) return 1;

    std::printf("%.1f MB of XML packets in %lld files\n", mb, qlonglong(files.size()));
    std::printf("archive  %8.1f MB/s   gzip -1    %8.1f MB/s   speed ratio %.2f\n", mb / packSeconds, mb / gzipSeconds,
                gzipSeconds / packSeconds);
    std::printf("restore  %8.1f MB/s   gzip -d    %8.1f MB/s   speed ratio %.2f\n", mb / unpackSeconds,
                mb / gunzipSeconds, gunzipSeconds / unpackSeconds);
    std::printf("size     %8.2f MB     gzip -1    %8.2f MB     size ratio  %.3f\n", archiveSize / 1048576.0,
                gzipSize / 1048576.0, double(archiveSize) / double(gzipSize));
    return 0;
}
