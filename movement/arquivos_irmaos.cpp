#include "movement/arquivos_irmaos.h"

#include "foundation/cipher.h"
#include "foundation/text_functions.h"
#include "platform/sys/codepage.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace qor {
namespace {

QString campo(const QString& valor, int tamanho) { return CompletaTexto(valor, tamanho, "D", " "); }

// A whole number other than zero: the counts and codes that are written
// blank otherwise. Long codes (an old CPF or CNPJ) are whole numbers too and
// are kept.
bool inteiroNaoZero(const QString& texto) {
  bool ok = false;
  const qlonglong n = texto.trimmed().toLongLong(&ok);
  return ok && n != 0;
}

}  // namespace

QString TextoIntermediario(const QVariant& valor) {
  QString texto;
  if (valor.isNull()) return {};
  switch (valor.metaType().id()) {
    case QMetaType::QDate: texto = valor.toDate().toString("dd/MM/yyyy"); break;
    case QMetaType::QDateTime: texto = valor.toDateTime().date().toString("dd/MM/yyyy"); break;
    default: texto = valor.toString();
  }
  texto.remove(QChar('\t'));
  texto.remove(QChar('\r'));
  texto.remove(QChar('\n'));
  return texto;
}

QByteArray LinhaIntermediaria(const QVariantList& valores) {
  QStringList textos;
  textos.reserve(valores.size());
  for (const QVariant& v : valores) textos << TextoIntermediario(v);
  return sys::toCp1252(textos.join(QChar('\t'))) + "\r\n";
}

QString InicioCabecalho(const QString& competencia, const QString& versaoBase, const QString& data,
                        const QString& hora) {
  return competencia + campo(RemoveSeparadores(versaoBase), 4) + data + hora + "1";
}

QString MensagemSemKuveValidos(const QString& inicio, const QString& c) {
  return inicio +
         QStringLiteral("O Arquivo de KUVE Válidos que foi atualizado na base local não contempla a competência : ") +
         c.mid(4, 2) + "/" + c.left(4) + ". " + "\r" +
         QStringLiteral("Favor baixar um arquivo atualizado do site GKUVE e atualizar no menu : Utilitários /"
                        " Atualizar Bases / KUVE válidos/expirados.");
}

QString MontaRegistro(const Layout& layout, const QStringList& campos, const QString& inicioCabecalho,
                      const BuscaRazaoTerceiro& razaoTerceiro) {
  const QString tabela = QString::fromLatin1(layout.tabela);
  if (tabela == "CMORV000") return inicioCabecalho;

  QString linha;
  int indice = 0;
  QString caracteristica;
  QString cnpjCpf;
  for (const Campo& c : layout.campos) {
    switch (c.tipo) {
      case Campo::Tipo::Fixo: linha += campo(QString::fromLatin1(c.nome), c.tamanho); break;
      case Campo::Tipo::Branco: linha += QString(c.tamanho, QChar(' ')); break;
      case Campo::Tipo::Calculado: {
        // The third party's company name, for a service not provided by the
        // establishment itself.
        QString razao;
        if (caracteristica.trimmed() != "1" && razaoTerceiro) razao = razaoTerceiro(cnpjCpf).trimmed();
        linha += campo(razao, c.tamanho);
        break;
      }
      case Campo::Tipo::Coluna: {
        QString valor = indice < campos.size() ? campos[indice] : QString();
        ++indice;
        const QLatin1String nome(c.nome);
        if ((tabela == "LMORV045" && nome == QLatin1String("QT_LEITOS")) ||
            (tabela == "LMORV032" && nome == QLatin1String("CNPJCPF"))) {
          if (!inteiroNaoZero(valor)) valor.clear();
        }
        if (tabela == "LMORV032" && nome == QLatin1String("COD_CARACT")) caracteristica = valor;
        if (tabela == "LMORV032" && nome == QLatin1String("CNPJCPF")) cnpjCpf = valor;
        linha += campo(valor, c.tamanho);
        break;
      }
    }
  }
  if (linha.trimmed().isEmpty()) return {};
  return linha;
}

Conversao ConverteTabela(const QString& pasta, const Layout& layout, const QString& inicioCabecalho,
                         const BuscaRazaoTerceiro& razaoTerceiro) {
  Conversao r;
  const QDir dir(pasta);
  const QString tabela = QString::fromLatin1(layout.tabela);
  const QString final = dir.filePath(tabela + ".txt");
  const QString temporario = dir.filePath(tabela + ".tmp");

  QFile entrada(final);
  if (entrada.exists() && !entrada.open(QIODevice::ReadOnly)) {
    r.erro = QString("Não foi possível ler o arquivo %1: %2").arg(final, entrada.errorString());
    return r;
  }

  QFile saida(temporario);
  if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    r.erro = QString("Não foi possível criar o arquivo %1: %2").arg(temporario, saida.errorString());
    return r;
  }
  auto escreve = [&](const QString& linha) { saida.write(sys::toCp1252(linha) + "\r\n"); };

  if (tabela != "CMORV000") escreve(campo(inicioCabecalho, layout.larguraCabecalho));

  QString profissionalAnterior;
  const bool profissionais = tabela == "LMORV018";
  while (entrada.isOpen() && !entrada.atEnd()) {
    QByteArray bruta = entrada.readLine();
    while (bruta.endsWith('\n') || bruta.endsWith('\r')) bruta.chop(1);
    if (bruta.isEmpty()) continue;
    const QStringList campos = sys::fromCp1252(bruta).split(QChar('\t'));
    if (profissionais) {
      // One line per professional, however many bonds bring them in.
      const QString id = campos.value(0);
      if (id == profissionalAnterior) continue;
      profissionalAnterior = id;
    }
    const QString registro = MontaRegistro(layout, campos, inicioCabecalho, razaoTerceiro);
    if (registro.isEmpty()) continue;
    escreve(registro);
    ++r.linhas;
  }

  entrada.close();
  saida.flush();
  const bool gravou = saida.error() == QFileDevice::NoError;
  saida.close();
  if (!gravou || saida.error() != QFileDevice::NoError) {
    r.erro = QString("Não foi possível gravar o arquivo %1: %2").arg(temporario, saida.errorString());
    QFile::remove(temporario);
    return r;
  }
  // The finished file takes the intermediate one's place in one step.
  if (std::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(final).constData()) != 0) {
    r.erro = QString("Não foi possível substituir o arquivo %1.").arg(final);
    QFile::remove(temporario);
    return r;
  }
  AssinaArquivoExportacao(final);
  return r;
}

}  // namespace qor
