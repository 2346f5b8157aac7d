// TdmMain::ExportaXML: the rows of a query written as an XML data packet.
// Field types come from the statement's own column metadata, so a query
// with joined or computed columns makes a packet as well as a single table.
#include "foundation/dm_main.h"

#include "foundation/user_messages.h"
#include "foundation/xml_packet.h"
#include "platform/packet/query_packet.h"

bool TdmMain::ExportaXML(db::Query& query, const QString& arquivo)
{
    packet::Packet pacote;
    QString erro;
    if (!packet::packetFromQuery(query, &pacote, &erro)) {
        userMessages().mensagemSimples(erro);
        return false;
    }
    return GravaPacoteXml(pacote, arquivo);
}
