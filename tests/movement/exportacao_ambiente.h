#pragma once
// The export's tests: the register fixture with every data module the
// export calls, wired as the program wires them, the protocol report
// installed, and helpers that read packets, archives and saved reports.
#include "movement/archive/backup_file.h"
#include "movement/protocolo_exportacao.h"
#include "platform/packet/packet_reader.h"
#include "platform/report/saved_report.h"
#include "records/save_environment.h"
#include "reports/rl_protocolo_exportacao.h"

#include <QDir>
#include <QRegularExpression>

namespace exportacao_teste {

inline constexpr char U[] = "3550302077485";
inline constexpr char kVazia[] = "3550302088888";
inline constexpr char kDesativado[] = "3550302099999";
inline constexpr char kSemCodigo[] = "3550302077777";

class Ambiente : public gravacao::Ambiente {
protected:
    void SetUp() override
    {
        gravacao::Ambiente::SetUp();
        dm->SetaNomeSistema("GKUVE SIMPLIFICADO");
        mov->ConectaModulos(*consultas, *simplificado, *cadastros);
        protocolo::instalaGerador(&gerador);
        destino = inst.pasta() + "arquivos_de_exportacao";
        ASSERT_TRUE(QDir().mkpath(destino));
        simplificado->Estabelecimento() = estabelecimento(U);
    }
    void TearDown() override { protocolo::instalaGerador(nullptr); }

    // What the establishment form passes.
    TInfoExport infoFormulario(const QString& id = U) const
    {
        return TdmMov::InfoExportacaoEstabelecimento(id, destino);
    }

    QString exporta(TInfoExport& info)
    {
        QString erro;
        mov->ExportaBase(info, nullptr, erro);
        return erro;
    }

    void executa(const QStringList& comandos, const QList<QList<db::Value>>& params = {})
    {
        dmtest::Instalacao::executa(inst.bancos().main, comandos, params);
    }

    QStringList arquivosDestino() const { return QDir(destino).entryList(QDir::Files, QDir::Name); }

    // Unpacks an archive into a fresh folder and answers its file names.
    static QStringList desempacota(const QString& arquivo, const QString& pasta)
    {
        TBackupFile bck;
        bck.RestoreFullPath = false;
        EXPECT_TRUE(bck.Restore(arquivo, pasta)) << bck.ErrorText().toStdString();
        return QDir(pasta).entryList(QDir::Files, QDir::Name);
    }

    // Every text of every page of a saved report.
    static QStringList textosRelatorio(const QString& arquivo)
    {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QString erro;
        const auto paginas = report::decodeSavedReport(f.readAll(), &erro);
        QStringList textos;
        if (!paginas)
            return textos;
        for (const report::Page& p : paginas->pages)
            for (const report::PageItem& i : p.items)
                if (!i.text.isEmpty())
                    textos << i.text;
        return textos;
    }

    reports::GeradorProtocoloRelatorio gerador;
    QString destino;
};

// A packet value or a database value as comparable text.
inline QString canonico(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString("yyyy-MM-ddThh:mm:ss");
    return v.toString().trimmed();
}

inline QString canonico(const db::Value& v)
{
    if (v.kind() == db::Value::Kind::Timestamp)
        return v.toDateTime().toString("yyyy-MM-ddThh:mm:ss");
    return v.toString().trimmed();
}

}  // namespace exportacao_teste
