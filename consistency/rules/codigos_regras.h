#pragma once
// The finding codes each family of the establishment rule pass can report,
// in one place: the tests compare them with what the rules produce.
#include <array>
#include <string_view>

namespace consiste::codigos {

// Qualifications, contract rules, adhesions and goals.
inline constexpr std::array<std::string_view, 6> kListasCodificadas = {"1024", "0426", "0427", "0208", "0221",
                                                                       "0240"};
// Characterisation sub-lists, from complementary addresses to care provided.
inline constexpr std::array<std::string_view, 17> kCaracterizacao = {
    "0392", "0762", "0763", "0355", "1051", "1055", "0178", "0799", "0134",
    "0315", "0139", "0123", "0072", "0042", "0132", "0043", "0046"};
// Specialised services (with the characteristic codes 0021, 0022, 0024, 0026).
inline constexpr std::array<std::string_view, 39> kServicos = {
    "0393", "0903", "0979", "0980", "1032", "0981", "0172", "0023", "0345", "0352", "0347", "0391", "0349",
    "0155", "0346", "0358", "0348", "0350", "0338", "0458", "0336", "0266", "0792", "0807", "0808", "0809",
    "0810", "0797", "0798", "0143", "0021", "0022", "0024", "0026", "0001", "0003", "0004", "0027", "1045"};
// Outsourced providers and required equipment.
inline constexpr std::array<std::string_view, 10> kPrestadores = {"0459", "0462", "0441", "0159", "0552",
                                                                  "0390", "0031", "0038", "0040", "0041"};
// Mobile units, incentives, contracts and therapeutic residences.
inline constexpr std::array<std::string_view, 12> kUnidadesMoveis = {"0976", "0977", "0833", "0802", "0803", "1035",
                                                                     "0472", "0878", "0881", "0874", "0875", "0277"};
// Shelter units, psychosocial care and residential regime.
inline constexpr std::array<std::string_view, 15> kAcolhimento = {"0896", "0888", "0889", "0894", "0895",
                                                                  "0900", "0898", "0897", "0910", "0914",
                                                                  "0907", "0908", "0909", "0915", "0916"};

}  // namespace consiste::codigos

namespace consiste::codigos {

// The team loop's checks on the team record: team code, populations and
// dates, academy links, support-team links, team type against the
// establishment, deactivation types and the preceptor.
inline constexpr std::array<std::string_view, 33> kEquipes = {
    "0969", "0970", "0972", "0495", "0496", "0214", "0641", "0642", "1059", "0821", "0993",
    "0945", "0400", "0422", "0420", "0944", "0438", "0439", "0782", "0600", "0601", "0603",
    "0604", "0185", "1065", "1063", "1064", "1081", "1082", "1083", "0961", "1014", "0960"};

}  // namespace consiste::codigos

namespace consiste::codigos {

// The member loop's checks: programme lists, residents, invalid CPFs,
// visitors, the common minimal-member checks, and the members of each team
// family and type (hours, other memberships, summed hours, dismissals,
// penitentiary and hospital-programme hours, complementary care, dental
// equipment).
inline constexpr std::array<std::string_view, 118> kMembros = {
    "1012", "1009", "1022", "1020", "1019", "1029", "1030", "1031", "1008", "1004", "1005", "1006",
    "0962", "1015", "0986", "0965", "0964", "0963", "0510", "0565", "0215", "0245", "0553", "0558",
    "0555", "0556", "0562", "0557", "0561", "0213", "0967", "0968", "0226", "0844", "0845", "0847",
    "0846", "0955", "0956", "0216", "0760", "0755", "0737", "0738", "0739", "0662", "0752", "0753",
    "0712", "0873", "0661", "1002", "0678", "1001", "0870", "0994", "0995", "1003", "0938", "0684",
    "0660", "0688", "0663", "0664", "0679", "0677", "0682", "0683", "0665", "0666", "0667", "0668",
    "0680", "0681", "0788", "0633", "0632", "0625", "1071", "1093", "1094", "1075", "0842", "1036",
    "0182", "0828", "0949", "0551", "0770", "0772", "0322", "0273", "0340", "0781", "0265", "0246",
    "0248", "0247", "0317", "0318", "0157", "0768", "0766", "0039", "0093", "0220", "0307", "0207",
    "0843", "0257", "0259", "0261", "0258", "0260", "0262", "0329", "0332", "0196"
};

}  // namespace consiste::codigos

namespace consiste::codigos {

// The team totals after the member loop: specialised teams, then the
// family-health, community-agent, oral-health, support and penitentiary teams.
inline constexpr std::array<std::string_view, 146> kTotaisEquipe = {
    "1007", "1011", "0958", "1026", "1124", "1142", "1125", "1143", "1126", "1144", "1128",
    "1146", "1127", "1145", "1129", "1147", "1130", "1148", "1131", "1149", "1132", "1150", "1133",
    "1151", "0822", "0823", "0829", "0824", "0825", "0628", "0626", "0786", "0619", "0621", "0623",
    "0871", "0872", "0697", "0698", "0699", "0700", "0869", "0709", "0705", "0706", "0999",
    "0998", "0996", "0997", "1095", "1100", "1096", "1097", "1098", "1099", "1092", "1091", "1101",
    "1084", "1085", "1086", "1087", "1088", "1089", "1090", "1079", "1080", "1078", "1077", "1076",
    "1074", "0651", "0652", "0654", "0657", "0659", "0669", "0670", "0671", "0672", "0673", "0674",
    "0675", "0676", "0722", "0726", "0723", "0727", "0731", "0733", "0735", "0724", "0728", "0732",
    "0734", "0736", "0725", "0729", "0730", "0720", "0719", "0721", "0715", "0716", "0717", "0718",
    "0444", "0445", "0466", "0218", "0314", "0774", "0775", "0769", "0777", "0778", "0776", "0948",
    "0946", "0197", "0830", "0831", "0202", "0250", "0267", "0268", "0269", "0270", "0271", "0272",
    "1066", "1067", "1068", "1069", "1070", "0204", "0205", "0209", "1060", "0229", "0200",
    "0199", "0201", "0605", "0787", "0930"
};

}  // namespace consiste::codigos
