// A save of an unchanged record loses no row anywhere: every table of both
// databases is compared row by row before and after the save, and nothing
// may differ but the changes the writers are specified to make, listed here.
#include "save_environment.h"

#include "foundation/text_functions.h"
#include "support/test_support.h"

#include <QDateTime>

using namespace gravacao;

namespace {

using Tabelas = gravacao::Ambiente;

// Every table of the main and history databases: "DB.TABLE" -> its column
// names and its rows (values in column order, NULL as "<null>").
struct Foto {
    QMap<QString, QStringList> colunas;
    QMap<QString, QList<QStringList>> linhas;
};

Foto fotografa(const testsupport::TestDatabases& bancos)
{
    Foto f;
    const std::pair<schema::DatabaseId, QString> bases[] = {{schema::DatabaseId::Main, bancos.main},
                                                            {schema::DatabaseId::History, bancos.history}};
    for (const auto& [id, arquivo] : bases) {
        for (const schema::Table& t : schema::tables(id)) {
            const QString nome = (id == schema::DatabaseId::Main ? "KUVE." : "KUVEH.") + t.name;
            QStringList valores;
            for (const QString& c : t.columnNames())
                valores << "coalesce(cast(" + c + " as varchar(2000)), '<null>')";
            f.colunas.insert(nome, t.columnNames());
            f.linhas.insert(nome, testsupport::selectOnFile(arquivo, "select " + valores.join(", ") + " from " + t.name));
        }
    }
    return f;
}

// One change a save makes: in the rows of `tabela` for which `onde` holds
// (every row without it), each of `colunas` takes what `regra` makes of its
// old value.
struct Mudanca {
    QString tabela;
    QStringList colunas;
    std::function<QString(const QString&)> regra;
    std::function<bool(const QMap<QString, QString>&)> onde = {};
};

const auto vira = [](const QString& v) { return [v](const QString&) { return v; }; };
const auto dobrado = [](const QString& t) { return t == "<null>" ? t : RemoveAcentos(t, 0); };
const auto nomeDobrado = [](const QString& t) { return t == "<null>" ? t : RemoveAcentos(t, 1); };
const auto zeroSeNulo = [](const QString& t) { return t == "<null>" ? QStringLiteral("0") : t; };
QString hojeIso() { return QDate::currentDate().toString(Qt::ISODate); }

QString junta(const QStringList& linha) { return linha.join(" | "); }

// Compares the two pictures table by table; on a difference, shows the rows
// that only the expected or only the actual picture holds.
void comparaFotos(const Foto& antes, const Foto& depois, const QList<Mudanca>& mudancas)
{
    for (auto it = antes.linhas.cbegin(); it != antes.linhas.cend(); ++it) {
        const QString& tabela = it.key();
        const QStringList& colunas = antes.colunas.value(tabela);
        QStringList esperado;
        for (QStringList linha : it.value()) {
            QMap<QString, QString> porColuna;
            for (qsizetype i = 0; i < colunas.size(); ++i)
                porColuna.insert(colunas.at(i), linha.at(i));
            for (const Mudanca& m : mudancas) {
                if (tabela != m.tabela || (m.onde && !m.onde(porColuna)))
                    continue;
                for (const QString& c : m.colunas) {
                    const qsizetype i = colunas.indexOf(c);
                    ASSERT_GE(i, 0) << tabela.toStdString() << "." << c.toStdString();
                    linha[i] = m.regra(linha[i]);
                }
            }
            esperado << junta(linha);
        }
        QStringList obtido;
        for (const QStringList& linha : depois.linhas.value(tabela))
            obtido << junta(linha);
        esperado.sort();
        obtido.sort();
        if (esperado == obtido)
            continue;
        std::string texto;
        for (const QString& l : esperado)
            if (!obtido.contains(l))
                texto += "\n  faltou: " + l.toStdString();
        for (const QString& l : obtido)
            if (!esperado.contains(l))
                texto += "\n  sobrou: " + l.toStdString();
        ADD_FAILURE() << tabela.toStdString() << " (" << colunas.join(" | ").toStdString() << ")" << texto;
    }
}


using Linha = QMap<QString, QString>;

bool doEstabelecimento(const Linha& l)
{
    return l.value("UNIDADE_ID") == fixtures::kUnidadeId;
}

// A text or whole-number column of a rewritten row that held NULL: the
// record holds it as an empty text, written back as "" or as 0.
QList<Mudanca> nulosReescritos(const QString& tabela, const std::function<bool(const Linha&)>& onde)
{
    const schema::Table* t = schema::table(tabela.mid(tabela.indexOf('.') + 1));
    QStringList textos, inteiros;
    for (const schema::Column& c : t->columns) {
        if (c.name == "STATUS")
            continue;  // its own rule
        if (c.type == schema::ColumnType::Varchar)
            textos << c.name;
        else if (c.type == schema::ColumnType::Integer)
            inteiros << c.name;
    }
    const auto vazioSeNulo = [](const QString& v) { return v == "<null>" ? QString() : v; };
    return {{tabela, textos, vazioSeNulo, onde}, {tabela, inteiros, zeroSeNulo, onde}};
}

// The fixture establishment's validation stamp, checked to be a moment
// since `inicio` and then shown as "<agora>".
Foto comMomento(Foto foto, const QDateTime& inicio)
{
    const QStringList colunas = foto.colunas.value("KUVE.LMORV004");
    const qsizetype i = colunas.indexOf("DT_VALIDACAO");
    for (QStringList& linha : foto.linhas["KUVE.LMORV004"]) {
        if (linha.at(0) != fixtures::kUnidadeId)
            continue;
        const QDateTime stamp = QDateTime::fromString(linha.at(i).left(19), "yyyy-MM-dd hh:mm:ss");
        EXPECT_TRUE(stamp >= inicio && stamp <= QDateTime::currentDateTime()) << linha.at(i).toStdString();
        linha[i] = "<agora>";
    }
    return foto;
}

}  // namespace

TEST_F(Tabelas, SavingTheUnchangedEstablishmentChangesOnlyWhatTheSaveSpecifies)
{
    const TEstabelecimento e = estabelecimento();
    const Foto antes = fotografa(inst.bancos());
    const QDateTime inicio = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(cadastros->GravaEstabelecimento(2, e, false, nullptr, false, e.unidade_id, false))
        << inst.log().toStdString();
    const Foto depois = fotografa(inst.bancos());

    // Which rows of a child table a list of the record holds: only those are
    // rewritten; the rest stay exactly as they were.
    const QMap<QString, std::function<bool(const Linha&)>> daLista{
        {"LMORV053", [](const Linha& l) { return l["CO_INTEGRAPUV"].startsWith("81") || l["CO_INTEGRAPUV"].startsWith("82"); }},
        {"LMORV019", [](const Linha& l) { return QStringList{"1", "2", "3"}.contains(l["INDSERVCOM"]); }},
        {"LMORV034", [](const Linha& l) { return l["COOP_ID"].size() == 7; }},
    };
    QList<Mudanca> mudancas;
    for (const QString& filha : TDmCadastros::TabelasFilhas()) {
        const auto lista = daLista.value(filha);
        const auto reescrita = [lista](const Linha& l) { return doEstabelecimento(l) && (!lista || lista(l)); };
        const QString tabela = "KUVE." + filha;
        const schema::Table* t = schema::table(filha);
        // Every rewritten row is marked for the export and dated today.
        for (const char* coluna : {"STATUS", "STATUSMOV"})
            if (t->column(coluna))
                mudancas.append({tabela, {coluna}, vira("1"), reescrita});
        mudancas.append({tabela, {"DATA_ATU"}, vira(hojeIso()), reescrita});
        mudancas.append(nulosReescritos(tabela, reescrita));
    }
    mudancas += QList<Mudanca>{
        // Free texts lose accents and quotes.
        {"KUVE.LMORV004", {"R_SOCIAL", "NOME_FANTA", "LOGRADOURO", "NUMERO", "COMPLEMENT", "BAIRRO", "REG_SAUDE",
                           "MICRO_REG", "DIST_SANIT", "DIST_ADMIN", "TELEFONE", "FAX", "E_MAIL", "NO_URL", "NUM_ALVARA"},
         dobrado, doEstabelecimento},
        {"KUVE.LMORV039", {"NM_REFERENCIA", "DS_LOGRADOURO", "DS_COMPLEMENTO", "NU_LOGRADOURO", "DS_BAIRRO",
                           "NU_TELEFONE"}, dobrado, doEstabelecimento},
        {"KUVE.LMORV082", {"NO_ACOLHIMENTO", "NO_LOGRADOURO", "DS_COMPLEMENTO", "NU_LOGRADOURO", "NO_BAIRRO",
                           "NU_TELEFONE"}, dobrado, doEstabelecimento},
        {"KUVE.LMORV066", {"NU_DOC_PORTARIA", "VEICULO_PUBL"}, dobrado, doEstabelecimento},
        {"KUVE.LMORV056", {"LOGRADOURO", "NUMERO", "COMPLEMENTO", "BAIRRO", "TELEFONE", "FAX", "E_MAIL"}, dobrado,
         doEstabelecimento},
        {"KUVE.LMORV079", {"LOGRADOURO", "NUMERO", "COMPLEMENTO", "BAIRRO", "TELEFONE", "FAX", "E_MAIL", "NO_URL"},
         dobrado, doEstabelecimento},
        {"KUVE.LMORV080", {"LOGRADOURO", "NUMERO", "COMPLEMENTO", "BAIRRO", "TELEFONE", "FAX", "E_MAIL", "NO_URL"},
         dobrado, doEstabelecimento},
        // A regulation central takes the subtype of the last subtype row.
        {"KUVE.LMORV080", {"CD_SUBTIPO"}, vira(e.subtipos.last().cd_subtipo), doEstabelecimento},
        // The establishment row: every status "1", validated now, carrying
        // the mark of this save.
        {"KUVE.LMORV004", {"STATUS", "STATUSMOV", "STATUSEQUP", "STATUSCONJ", "STATUSDIAL", "STATUSQMR", "STATUSHEM",
                           "STATUSLEIT", "STATUSPNS"}, vira("1"), doEstabelecimento},
        {"KUVE.LMORV004", {"DT_VALIDACAO"}, vira("<agora>"), doEstabelecimento},
        {"KUVE.LMORV004", {"NMUSUARIOEMUSO"}, vira(cadastros->MarcaGravada()), doEstabelecimento},
        // The managing authority's state is read from its municipality, whatever the column held.
        {"KUVE.LMORV004", {"SIGESTGEST"}, vira(e.sigestgest), doEstabelecimento},
        // The manager row follows the establishment's managing municipality.
        {"KUVE.MORVGEST", {"COD_MUN"}, vira(e.codmungest)},
        {"KUVE.MORVGEST", {"SIGLA_EST"}, vira(e.sigestgest)},
        {"KUVE.MORVGEST", {"INDGESTOR"}, vira("E")},
    };
    comparaFotos(antes, comMomento(depois, inicio), mudancas);
    EXPECT_EQ(inst.log(), "");
}

TEST_F(Tabelas, SavingTheUnchangedProfessionalChangesOnlyWhatTheSaveSpecifies)
{
    const TProfissional p = profissional(fixtures::kProfA);
    const Foto antes = fotografa(inst.bancos());
    const QDateTime inicio = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(cadastros->GravaProfissional(2, p, false, false, false, nullptr)) << inst.log().toStdString();
    const Foto depois = fotografa(inst.bancos());

    const auto dele = [](const Linha& l) { return l.value("PROF_ID") == fixtures::kProfA; };
    const auto periodoAberto = [dele](const Linha& l) { return dele(l) && l.value("DT_DESLIGAMENTO") == "<null>"; };
    const auto vazioVira = [](const QString& v) { return [v](const QString& t) { return t.isEmpty() ? v : t; }; };
    // Rules apply in order: first the NULLs the record holds as empty texts.
    QList<Mudanca> mudancas = nulosReescritos("KUVE.LMORV018", dele) + nulosReescritos("KUVE.LMORV021", dele);
    mudancas += QList<Mudanca>{
        // His row: names folded to letters and blanks, free texts without
        // accents, marked for the export and not selected, no activity date.
        {"KUVE.LMORV018", {"NOME_PROF", "NOME_MAE", "NOME_PAI"}, nomeDobrado, dele},
        {"KUVE.LMORV018", {"NUM_LIVRO", "NUM_FOLHA", "NUM_TERMO", "NUM_IDENT", "CTPS_NUMER", "SERIE", "LOGRADOURO",
                           "NUMERO", "COMPLEMENT", "BAIRRODIST", "NOME_CARTO", "NOME_PAIS", "TELEFONE", "TIT_ELEIT",
                           "ZONA", "SECAO", "PORTARIA"}, dobrado, dele},
        {"KUVE.LMORV018", {"STATUSMOV"}, vira("1"), dele},
        {"KUVE.LMORV018", {"STATUS", "DT_INIATIV"}, vira("<null>"), dele},
        {"KUVE.LMORV018", {"NMUSUARIOEMUSO"}, vira(cadastros->MarcaGravada()), dele},
        // His bonds, rewritten: marked for the export, not selected, hours
        // whole numbers, preceptor and resident flags "2" (No) when empty.
        {"KUVE.LMORV021", {"STATUSMOV"}, vira("1"), dele},
        {"KUVE.LMORV021", {"STATUS", "D_TERCVUR", "DT_INIATIV"}, vira("<null>"), dele},
        {"KUVE.LMORV021", {"TP_PRECEPTOR", "TP_RESIDENTE"}, vazioVira("2"), dele},
        // The open period takes its bond's data.
        {"KUVE.LMORV068", {"DATA_ATU"}, vira("2014-08-01"), periodoAberto},
        {"KUVE.LMORV068", {"TP_PRECEPTOR"}, vira("2"), periodoAberto},
        {"KUVE.LMORV068", {"TP_RESIDENTE"}, vira("1"), periodoAberto},
        // The bond's establishment and its teams are due for checking again.
        {"KUVE.LMORV004", {"STATUSMOV"}, vira("1"), doEstabelecimento},
        {"KUVE.LMORV004", {"DT_VALIDACAO"}, vira("<agora>"), doEstabelecimento},
        {"KUVE.LMORV037", {"STATUSMOV"}, vira("1"), doEstabelecimento},
    };
    comparaFotos(antes, comMomento(depois, inicio), mudancas);
    EXPECT_EQ(inst.log(), "");
}
