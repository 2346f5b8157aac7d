// The message catalogue: its data, the check every entry makes and the reload.
#include "consist_fixture.h"

#include "consistency/catalogo_mensagens.h"

#include <QSet>

using consisttest::Consist;
using namespace consiste;

TEST(CatalogoMensagens, HoldsEveryCodeOnceWithItsRetiredRows)
{
    QSet<QString> codigos;
    int desativadas = 0;
    int explicadas = 0;
    for (int i = 0; i < kTotalMensagens; ++i) {
        const LinhaCatalogo& l = kCatalogoMensagens[i];
        EXPECT_EQ(QString::fromUtf8(l.codigo), QString::number(i + 1).rightJustified(4, '0'));
        codigos << QString::fromUtf8(l.codigo);
        const QString m = QString::fromUtf8(l.mensagem);
        EXPECT_FALSE(m.isEmpty()) << l.codigo;
        EXPECT_LE(m.size(), 100) << l.codigo;  // the column's length
        if (m == "Desativada") {
            ++desativadas;
            EXPECT_STREQ(l.descricao, "") << l.codigo;
        }
        if (*l.descricao)
            ++explicadas;
    }
    EXPECT_EQ(codigos.size(), 1155);
    EXPECT_EQ(desativadas, 181);
    EXPECT_EQ(explicadas, 46);  // the others are not known and stay empty
    // Texts as stored: doubled and trailing blanks kept.
    EXPECT_STREQ(kCatalogoMensagens[825].mensagem, "Desativada ");  // 0826
    EXPECT_STREQ(kCatalogoMensagens[8].mensagem, "Código da agência  bancária inválido");  // 0009
    EXPECT_STREQ(kCatalogoMensagens[127].mensagem, "Desativada");  // 0128, still produced by a rule
}

TEST_F(Consist, EmptyCatalogueIsFilledOnTheFirstCheck)
{
    executa({"delete from mensagem"});
    ASSERT_TRUE(VerificaMensagens(conecta()));
    EXPECT_EQ(coluna("select count(*) from mensagem"), "1155");
    EXPECT_EQ(coluna("select mensagem from mensagem where cod_mens = '0826'"), "Desativada");  // read trimmed
    EXPECT_EQ(coluna("select char_length(mensagem) from mensagem where cod_mens = '0826'"), "11");
    EXPECT_TRUE(mensagens.isEmpty());
}

TEST_F(Consist, CatalogueCountDecides)
{
    // 1155 rows of other content are accepted unchanged.
    executa({"delete from mensagem"});
    QStringList insere;
    QList<QList<db::Value>> params;
    for (int i = 1; i <= 1155; ++i) {
        insere << "insert into mensagem (cod_mens, mensagem) values (?, ?)";
        params << QList<db::Value>{QString::number(i).rightJustified(4, '0'), "outra"};
    }
    executa(insere, params);
    EXPECT_TRUE(VerificaMensagens(conecta()));
    EXPECT_EQ(coluna("select count(*) from mensagem where mensagem = 'outra'"), "1155");

    // One more row: a database of a later version; every call is refused.
    executa({"insert into mensagem (cod_mens, mensagem) values ('9999', 'nova')"});
    EXPECT_FALSE(VerificaMensagens(*ctx));
    EXPECT_EQ(mensagens, QStringList{"Dll de Versão Inferior "});
    EXPECT_EQ(coluna("select count(*) from mensagem"), "1156");
}

TEST_F(Consist, ReloadThatFailsMidwayKeepsThePreviousCatalogue)
{
    executa({"delete from mensagem", "insert into mensagem (cod_mens, mensagem) values ('0001', 'antiga')"});
    // A catalogue whose 500th row repeats a code: the insert fails on the key.
    std::vector<LinhaCatalogo> linhas(kCatalogoMensagens, kCatalogoMensagens + kTotalMensagens);
    linhas[499] = linhas[10];
    EXPECT_FALSE(RecarregaMensagens(conecta(), linhas));
    EXPECT_EQ(consulta("select cod_mens || mensagem from mensagem"), QStringList{"0001antiga"});
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens.first().startsWith("Problemas na Atualização da Tabela de Mensagens 0011")) << mensagens.first().toStdString();
    // The next check reloads the whole catalogue.
    mensagens.clear();
    EXPECT_TRUE(VerificaMensagens(*ctx));
    EXPECT_EQ(coluna("select count(*) from mensagem"), "1155");
}
