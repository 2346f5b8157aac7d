#include "sample_list_report.h"

namespace reports {

using report::px;

QList<QStringList> sampleRows(int count)
{
    const QStringList municipios = {QStringLiteral("ARACAJU"), QStringLiteral("ESTÂNCIA"),
                                    QStringLiteral("ITABAIANA")};
    QList<QStringList> rows;
    for (int i = 0; i < count; ++i) {
        const int m = i * 3 / count;
        rows.append({QString::number(2000001 + i), QStringLiteral("Clínica São Lucas %1").arg(i + 1, 4, 10, QLatin1Char('0')),
                     municipios[m]});
    }
    return rows;
}

SampleListReport::SampleListReport(RowStyle style, QList<QStringList> rows, QObject* owner)
    : ListReport(style, owner), rows_(std::move(rows)),
      rowSet_({QStringLiteral("KUVE"), QStringLiteral("NOME_FANTA"), QStringLiteral("NOME_MUN")})
{
    qrlTituloRelat->setText(QStringLiteral("Relação de Estabelecimentos por Município"));
    qrlKuve = addColumn(QStringLiteral("Kuve"), QStringLiteral("KUVE"), px(4), px(70));
    qrlNome = addColumn(QStringLiteral("Nome"), QStringLiteral("Nome Fantasia"), px(90), px(400));

    const report::Font bold{QStringLiteral("Arial"), 8, true};
    GroupHeaderBand1 = QuickRep1.addGroup(px(20), QStringLiteral("GroupHeaderBand1"), [this] { return field(2); });
    qrlMunicipio = GroupHeaderBand1->addLabel(QStringLiteral("qrlMunicipio"), px(4), px(4), {}, bold);
    GroupHeaderBand1->beforePrint = [this](bool&) {
        nGrupo = 0;
        qrlMunicipio->setText(QStringLiteral("Município : ") + field(2));
    };
    GroupFooterBand1 = GroupHeaderBand1->addFooter(px(20), QStringLiteral("GroupFooterBand1"));
    GroupFooterBand1->addLabel(QStringLiteral("qrlTotalGrupoTit"), px(300), px(3),
                               QStringLiteral("Total do município :"), bold);
    qrlTotalGrupo = GroupFooterBand1->addLabel(QStringLiteral("qrlTotalGrupo"), px(440), px(3), {}, bold);
    qrlTotalGrupo->width = px(60);
    qrlTotalGrupo->alignment = Qt::AlignRight;
    GroupFooterBand1->beforePrint = [this](bool&) { qrlTotalGrupo->setText(QString::number(nGrupo)); };
}

void SampleListReport::Prepara(const QString& selecao) { qrlInfoAdicional->setText(selecao); }

QString SampleListReport::field(int column) const
{
    static const char* const columns[] = {"KUVE", "NOME_FANTA", "NOME_MUN"};
    return rowStyle() == RowStyle::Bound ? rowSet_.value(QLatin1String(columns[column])) : copia_.value(column);
}

void SampleListReport::resetCounters()
{
    nGrupo = 0;
    next_ = 0;
    copia_.clear();
}

bool SampleListReport::openRows()
{
    rowSet_.setRows(rows_);
    return !rows_.isEmpty();
}

bool SampleListReport::fetchRow()
{
    copia_ = next_ < rows_.size() ? rows_[next_++] : QStringList();
    return !copia_.value(0).isEmpty();
}

void SampleListReport::printRow(bool&)
{
    ++nGrupo;
    qrlKuve->setText(field(0));
    qrlNome->setText(field(1));
}

}  // namespace reports
