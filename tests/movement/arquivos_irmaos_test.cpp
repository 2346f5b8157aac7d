// The fixed-width, signed table files for the outpatient sibling system.
#include "movement/arquivos_irmaos.h"

#include "foundation/cipher.h"
#include "foundation/error_log.h"
#include "platform/sys/codepage.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The parts take 6 + 4 + 8 + 6 + 1 = 25 characters, so a header of width 515 is this text followed
// by 490 blanks.
const QString kInicio = "2026113040202612171530451";  // competence, version, date, time, "1"

// A conversion test writes rows with intermediario, converts them with converte and reads the
// outcome with linhasVerificadas. Input and output share one name, the table's with ".txt", so a
// second conversion in the same test needs a new intermediario first.
class ArquivosIrmaosTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    error_log::setFolder(dir.path());
  }
  void intermediario(const QString& tabela, const QList<QVariantList>& linhas) {
    QFile f(dir.filePath(tabela + ".txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const QVariantList& l : linhas) f.write(qor::LinhaIntermediaria(l));
  }
  // The lines of a final file without their signatures, after checking that
  // each signature deciphers to the chained character sum of its line.
  QStringList linhasVerificadas(const QString& tabela, int largura, int larguraCabecalho) {
    QFile f(dir.filePath(tabela + ".txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> brutas = f.readAll().split('\n');
    // The file must end in a line break, which makes split leave an empty last piece. That piece
    // is dropped before the count is taken, because the number of lines goes into the first
    // signature.
    EXPECT_TRUE(brutas.last().isEmpty());
    brutas.removeLast();
    QString chain = cipher_config::signatureStart() + QString::number(brutas.size());
    QStringList r;
    for (int i = 0; i < brutas.size(); ++i) {
      QByteArray b = brutas[i];
      EXPECT_TRUE(b.endsWith('\r'));
      b.chop(1);
      const int w = (i == 0 && larguraCabecalho > 0) ? larguraCabecalho : largura;
      // The cut is made on the bytes, before decoding. The code page uses one byte per character,
      // so the width also holds for accented text, while the sum is taken over the decoded
      // characters.
      const QString texto = sys::fromCp1252(b.left(w));
      const QString assinatura = QString::fromLatin1(b.mid(w));
      EXPECT_EQ(Decripta(assinatura), QString::number(SomaCaracteres(texto + chain))) << tabela.toStdString() << i;
      chain = assinatura;
      r << texto;
    }
    return r;
  }
  qor::Conversao converte(const QString& tabela, bool anterior = false, qor::BuscaRazaoTerceiro busca = {}) {
    const qor::Layout* l = qor::LayoutDe(tabela, anterior);
    EXPECT_NE(l, nullptr);
    return qor::ConverteTabela(dir.path(), *l, kInicio, busca);
  }
  QTemporaryDir dir;
};

TEST_F(ArquivosIrmaosTest, TheTwentySevenTablesInOrderWithTheirWidths) {
  // table, record width, header width
  const struct { const char* tabela; int registro, cabecalho; } esperado[] = {
      {"CMORV000", 25, 0},    {"LMORV002", 72, 72},   {"LMORV004", 515, 515}, {"LMORV005", 242, 242},
      {"LMORV006", 59, 59},   {"LMORV007", 58, 58},   {"LMORV012", 221, 221}, {"LMORV013", 535, 535},
      {"LMORV015", 97, 97},   {"LMORV018", 718, 718}, {"LMORV019", 139, 139}, {"LMORV021", 135, 135},
      {"LMORV024", 30, 30},   {"LMORV032", 140, 140}, {"LMORV037", 191, 191}, {"LMORV038", 123, 123},
      {"LMORV045", 134, 134}, {"LMORV046", 129, 129}, {"LMORV052", 58, 58},   {"LMORV058", 75, 75},
      {"LMORV072", 129, 129}, {"NMORV003", 62, 62},   {"NMORV005", 105, 99},  {"NMORV026", 68, 68},
      {"NMORV041", 18, 18},   {"NMORV071", 34, 34},   {"NMORV073", 33, 33}};
  for (bool anterior : {false, true}) {
    const auto& layouts = qor::Layouts(anterior);
    ASSERT_EQ(layouts.size(), std::size(esperado));
    for (size_t i = 0; i < layouts.size(); ++i) {
      const bool prof = QLatin1String(esperado[i].tabela) == QLatin1String("LMORV018");
      // Only LMORV018 changes width in the previous layout, by one character in both header and
      // record: 718 becomes 717.
      const int menos = anterior && prof ? 1 : 0;
      EXPECT_STREQ(layouts[i].tabela, esperado[i].tabela);
      EXPECT_EQ(layouts[i].largura(), esperado[i].registro - menos) << esperado[i].tabela;
      EXPECT_EQ(layouts[i].larguraCabecalho, esperado[i].cabecalho - menos) << esperado[i].tabela;
    }
  }
}

TEST_F(ArquivosIrmaosTest, HeaderStartStripsTheVersionToFourCharacters) {
  EXPECT_EQ(qor::InicioCabecalho("202611", "3.0.40", "20261217", "153045"), kInicio);
  EXPECT_EQ(qor::InicioCabecalho("202611", "3.1", "20261217", "153045"), "20261131  202612171530451");
  EXPECT_EQ(qor::InicioCabecalho("202611", "3.0.40.1", "20261217", "153045"), kInicio);
}

TEST_F(ArquivosIrmaosTest, IntermediateLineDropsTabsAndLineBreaksAndKeepsCommas) {
  // A tab separates fields and CR LF ends the line, so either one inside a value would shift the
  // fields or split the record. They are removed, not replaced, which gives "ABC". A null value
  // still has its field, the empty one after the last tab.
  EXPECT_EQ(qor::LinhaIntermediaria({QString("A\tB\r\nC, D"), QDate(2026, 3, 4), 7, QVariant()}),
            QByteArray("ABC, D\t04/03/2026\t7\t\r\n"));
  EXPECT_EQ(qor::LinhaIntermediaria({QStringLiteral("Conceição")}), QByteArray("Concei\xe7\xe3o\r\n"));
}

TEST_F(ArquivosIrmaosTest, EstablishmentRecordFieldsAtTheirPositions) {
  const qor::Layout* l = qor::LayoutDe("LMORV004", false);
  QVariantList valores;
  // Each column gets its own name in lower case as its value, so a field read at the wrong
  // position shows which column landed there.
  for (const QString& c : l->colunas()) valores << c.toLower();
  valores[l->colunas().indexOf("R_SOCIAL")] = QString(70, QChar('X'));  // cut to 60
  valores[l->colunas().indexOf("NOME_FANTA")] = QStringLiteral("Ação, saúde");
  valores[l->colunas().indexOf("KUVE")] = 7;
  intermediario("LMORV004", {valores});
  const qor::Conversao c = converte("LMORV004");
  EXPECT_TRUE(c.erro.isEmpty()) << c.erro.toStdString();
  // The count is of records only; the header makes the file one line longer, hence two lines
  // below.
  EXPECT_EQ(c.linhas, 1);
  EXPECT_FALSE(QFile::exists(dir.filePath("LMORV004.tmp")));
  const QStringList linhas = linhasVerificadas("LMORV004", 515, 515);
  ASSERT_EQ(linhas.size(), 2);
  EXPECT_EQ(linhas[0], kInicio + QString(490, QChar(' ')));
  const QString r = linhas[1];
  ASSERT_EQ(r.size(), 515);
  const struct { int de, tamanho; QString valor; } campos[] = {
      {1, 31, "unidade_id"},   {32, 7, "7"},          {62, 60, QString(60, QChar('X'))},
      {122, 60, QStringLiteral("Ação, saúde")},        {432, 2, ""},           {439, 7, "codmung"},
      {446, 1, "1"},           {447, 1, "s"},          {448, 7, "1111111"},    {455, 35, ""},
      {490, 10, "data_atu"},   {500, 12, "usuario"},   {512, 4, "co_n"}};
  // Positions count from 1, mid from 0. KUVE is at 32 with size 7, so it is read from index 31 and
  // must be "7" and six blanks: numbers are left-aligned too, without leading zeros.
  for (const auto& f : campos)
    EXPECT_EQ(r.mid(f.de - 1, f.tamanho), f.valor.leftJustified(f.tamanho, QChar(' '))) << f.de;
}

TEST_F(ArquivosIrmaosTest, ProfessionalWrittenOnceAndPreviousLayoutShortensTheIdentity) {
  for (bool anterior : {false, true}) {
    const qor::Layout* l = qor::LayoutDe("LMORV018", anterior);
    QVariantList a;
    for (const QString& c : l->colunas()) a << c;
    a[0] = "P1";
    a[l->colunas().indexOf("NUM_IDENT")] = "123456789012345";
    QVariantList b = a;
    b[0] = "P2";
    // The same row comes twice and b differs from it only in the first column, so two of the three
    // rows are written, in input order.
    intermediario("LMORV018", {a, a, b});
    EXPECT_EQ(converte("LMORV018", anterior).linhas, 2);
    const int largura = anterior ? 717 : 718;
    const QStringList linhas = linhasVerificadas("LMORV018", largura, largura);
    ASSERT_EQ(linhas.size(), 3);
    // The identity starts at index 208 in both layouts. The previous one keeps 14 of the 15
    // digits, which moves the next field from 223 to 222.
    EXPECT_EQ(linhas[1].mid(208, anterior ? 14 : 15), anterior ? "12345678901234" : "123456789012345");
    EXPECT_EQ(linhas[1].mid(anterior ? 222 : 223, 2), "SI");  // SIGLA_EST follows
    EXPECT_EQ(linhas[2].left(16), "P2              ");
  }
}

TEST_F(ArquivosIrmaosTest, EmptyTableGivesItsSignedHeaderAlone) {
  intermediario("NMORV005", {});
  EXPECT_EQ(converte("NMORV005").linhas, 0);
  EXPECT_EQ(linhasVerificadas("NMORV005", 105, 99), QStringList{kInicio + QString(74, QChar(' '))});

  intermediario("NMORV005", {{"355030", QStringLiteral("São Paulo"), "SP"}});
  converte("NMORV005");
  const QStringList linhas = linhasVerificadas("NMORV005", 105, 99);
  ASSERT_EQ(linhas.size(), 2);
  // The name is padded up to index 66, the state takes two characters and 37 blanks complete the
  // record: 66 + 2 + 37 = 105.
  EXPECT_EQ(linhas[1], QStringLiteral("355030São Paulo").leftJustified(66, QChar(' ')) + "SP" + QString(37, QChar(' ')));
}

TEST_F(ArquivosIrmaosTest, ControlLinesHaveNoHeader) {
  // The second row's version would give "3039", yet both lines must equal kInicio: a control line
  // takes its version from the start passed to the conversion, not from its row. Equal lines are
  // both kept here, unlike the repeated professional.
  intermediario("CMORV000", {{"202611", "3.0.40"}, {"202611", "3.0.39"}});
  EXPECT_EQ(converte("CMORV000").linhas, 2);
  EXPECT_EQ(linhasVerificadas("CMORV000", 25, 0), (QStringList{kInicio, kInicio}));
}

TEST_F(ArquivosIrmaosTest, BlankLinesAndNonNumericCountsAndThirdPartyNames) {
  // A line whose fields all come out blank is not written when the layout
  // has no fixed "1"; a bed count of 0 or not a number is written blank.
  intermediario("LMORV045", {{"", "", "", "", ""}, {"U1", "2699", "202601", "202612", "0"},
                             {"U1", "2696", "202601", "202612", "x"}, {"U1", "2697", "202601", "202612", "12"}});
  EXPECT_EQ(converte("LMORV045").linhas, 3);
  QStringList linhas = linhasVerificadas("LMORV045", 134, 134);
  ASSERT_EQ(linhas.size(), 4);
  EXPECT_EQ(linhas[1].mid(47, 5), "     ");
  EXPECT_EQ(linhas[2].mid(47, 5), "     ");
  EXPECT_EQ(linhas[3].mid(47, 5), "12   ");

  // The third party's name only for services not provided by the establishment.
  const auto busca = [](const QString& kuve) { return kuve == "1234567" ? QString(" Terceiro Ltda ") : QString(); };
  // The first two rows share a known code and differ in the service and the value after it; only
  // the one with "2" there gets the name. The third also has "2", but its code "0" leaves code and
  // name blank.
  intermediario("LMORV032", {{"U1", "100", "1", "2", "S", "N", "S", "N", "01/02/2026", "USU", "001", "1234567"},
                             {"U1", "101", "2", "2", "S", "N", "S", "N", "01/02/2026", "USU", "001", "1234567"},
                             {"U1", "102", "2", "2", "S", "N", "S", "N", "01/02/2026", "USU", "001", "0"}});
  EXPECT_EQ(converte("LMORV032", false, busca).linhas, 3);
  linhas = linhasVerificadas("LMORV032", 140, 140);
  ASSERT_EQ(linhas.size(), 4);
  EXPECT_EQ(linhas[1].mid(66), QString("1234567").leftJustified(74, QChar(' ')));
  // The code is padded to 14 characters, so the name starts at index 66 + 14 = 80. The lookup
  // returned it with blanks around it, and they are trimmed.
  EXPECT_EQ(linhas[2].mid(66), QString("1234567       Terceiro Ltda").leftJustified(74, QChar(' ')));
  EXPECT_EQ(linhas[3].mid(66), QString(74, QChar(' ')));
  EXPECT_EQ(linhas[3].mid(35, 2), "12");  // the fixed "1" then the movement status
}

}  // namespace
