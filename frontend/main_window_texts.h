#pragma once
// The main window's own texts.

#include <QFileInfo>
#include <QString>

#include "foundation/program_version.h"

namespace textos {

inline const QString kVersao = QString::fromLatin1(kVersaoPrograma);
inline const QString kTituloJanela = QStringLiteral(
    "GKUVE Simplificado - Versão 3.0.40 para Consultórios Isolados NÃO PUV ");

inline const QString kAcessoNaoAutorizado = QStringLiteral("ATENÇÃO : \rAcesso não autorizado.");
inline const QString kBancoBloqueado =
    QStringLiteral("ATENÇÃO : \rBanco de dados bloqueado por outro usuário no momento.");
inline const QString kFalhaAcessoExclusivo =
    QStringLiteral("Falha ao obter acesso exclusivo ao banco de dados.");
inline const QString kFuncaoNaoDisponivel = QStringLiteral("Função não disponível nesta versão.");

inline const QString kErroAtualizarVersao = QStringLiteral("Erro ao atualizar versão do sistema.");
inline const QString kAtualizacaoOk = QStringLiteral(
    "Atualização de versão processada com sucesso.\rReinicie o sistema para que as alterações "
    "tenham efeito.");
// The same, with what the upgrade removed from the register, when anything.
inline QString AtualizacaoOk(const QString& aviso)
{
    if (aviso.isEmpty())
        return kAtualizacaoOk;
    return QStringLiteral("Atualização de versão processada com sucesso.\r") + aviso +
           QStringLiteral("\rReinicie o sistema para que as alterações tenham efeito.");
}

inline QString VersaoDesconhecida(const QString& versao)
{
    return QStringLiteral("ATENÇÃO : \rSua base de dados ainda está na versão ") + versao +
           QStringLiteral(".\r\rPara atualizar para a versão ") + kVersao +
           QStringLiteral(", a base deve estar na versão 2.1.11 ou superior.\r\r"
                          "Favor instalar novamente a atualização da versão ") +
           versao +
           QStringLiteral(" e ir atualizando versão a versão obrigatória até chegar na versão "
                          "2.1.11.");
}

inline const QString kPerguntaBackup =
    QStringLiteral("ATENÇÃO : \rGeração de cópia de segurança.\rProsseguir ?");
// "Gerar Cópia de Segurança" on a workstation attached to a server.
inline const QString kBackupNoServidor = QStringLiteral(
    "A cópia de segurança é gerada no computador que guarda os bancos de dados, com o servidor de banco de "
    "dados parado, e não numa estação ligada a ele.");
inline const QString kBackupOk = QStringLiteral("Cópia de segurança gerada com sucesso.");
// The same, naming the file written when the name asked for was taken.
inline QString BackupOk(const QString& pedido, const QString& gravado)
{
    if (gravado.isEmpty() || QFileInfo(gravado).fileName() == QFileInfo(pedido).fileName())
        return kBackupOk;
    return kBackupOk + QStringLiteral("\rJá existia um arquivo com o nome escolhido, que foi mantido: a cópia foi "
                                      "gravada como \"") +
           QFileInfo(gravado).fileName() + QStringLiteral("\".");
}
inline const QString kLeiaMePdf = QStringLiteral("Leia-me_Simplificado.pdf");
inline const QString kFichasIndisponiveis = QStringLiteral(
    "As fichas de preenchimento em PDF não estão disponíveis nesta versão do programa.");
inline const QString kGlossarioVazio = QStringLiteral(
    "As mensagens de consistência ainda não foram carregadas nesta base.\rElas chegam com a "
    "biblioteca de consistência.");
inline const QString kPerguntaRestauracao = QStringLiteral(
    "ATENÇÃO : \rA restauração de cópia de segurança exclui a base atual.\rProsseguir ?");
inline const QString kRestauracaoOk = QStringLiteral(
    "Cópia de segurança restaurada com sucesso.\rReinicie o sistema para que as alterações "
    "tenham efeito.");

}  // namespace textos
