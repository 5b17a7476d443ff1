// SNMP requests over net-snmp.
#include "snmp_client.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace zrt {

namespace {

// net-snmp's global start-up, once per process: no configuration files (the
// user's snmp.conf must not change what the library does), no persistent
// state, no MIB files, no log output.
void InitNetSnmpOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_READ_CONFIGS, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_PERSIST_STATE, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_LOAD, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_NO_TOKEN_WARNINGS, 1);
    netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_MIB_ERRORS, 0);
    netsnmp_ds_set_int(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_MIB_WARNINGS, 0);
    netsnmp_ds_set_string(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_MIBDIRS, "/nonexistent");
    netsnmp_set_mib_directory("/nonexistent");
    // The MIB modules net-snmp loads by default are named by MIBS; none is
    // wanted (every identifier here is numeric), and looking for them
    // writes complaints to the standard error. Nothing else of this
    // process reads MIBS.
    setenv("MIBS", "", 1);
    snmp_disable_log();
    init_snmp("pclstatuslib");
    // Without a handler net-snmp writes its warnings (failed
    // authentications among them) to the standard error: one that keeps
    // nothing takes them.
    netsnmp_register_loghandler(NETSNMP_LOGHANDLER_NONE, LOG_DEBUG);
  });
}

// net-snmp as built here guards none of its process-wide tables: the
// SNMPv3 users, their keys and the engines' clocks are read and changed by
// every SNMPv3 session's opening (engine discovery), exchange and close.
// Sessions of several threads (a search, a status refresh) take turns on
// them; community sessions touch none of them and go on at once.
std::mutex& SnmpV3Lock() {
  static std::mutex lock;
  return lock;
}

std::unique_lock<std::mutex> HoldForV3(bool v3) {
  return v3 ? std::unique_lock<std::mutex>(SnmpV3Lock()) : std::unique_lock<std::mutex>();
}

void FreeSession(void* s, bool v3) {
  if (!s) return;
  const auto hold = HoldForV3(v3);
  snmp_sess_close(s);
}

bool SameKey(const u_char* a, size_t aLen, const u_char* b, size_t bLen) {
  return aLen == bLen && std::memcmp(a, b, aLen) == 0;
}

// net-snmp keeps every SNMPv3 user it learns in one table of the process,
// keys included, and a new session of a user it knows for that agent takes
// the kept keys, whatever pass phrases it was given. A kept user of that
// name whose keys are not the given ones is dropped before the session
// opens, so that a changed (or wrong) pass phrase is what the agent sees.
void DropStaleUser(const std::string& name, const oid* authProto, size_t authProtoLen, const u_char* authKu,
                   size_t authKuLen, const u_char* privKu, size_t privKuLen) {
  struct usmUser* u = usm_get_userList();
  while (u) {
    struct usmUser* next = u->next;
    if (u->name && name == u->name) {
      bool same;
      if (u->authKeyKuLen || u->privKeyKuLen) {
        same = SameKey(u->authKeyKu, u->authKeyKuLen, authKu, authKuLen) &&
               SameKey(u->privKeyKu, u->privKeyKuLen, privKu, privKuLen);
      } else {
        // Only the keys localised to the agent are kept: localise ours.
        u_char kul[USM_AUTH_KU_LEN];
        size_t kulLen = sizeof(kul);
        same = authKuLen == 0 ||
               (generate_kul(authProto, static_cast<u_int>(authProtoLen), u->engineID, u->engineIDLen, authKu,
                             authKuLen, kul, &kulLen) == SNMPERR_SUCCESS &&
                SameKey(u->authKey, u->authKeyLen, kul, kulLen));
        if (same && privKuLen) {
          kulLen = sizeof(kul);
          same = generate_kul(authProto, static_cast<u_int>(authProtoLen), u->engineID, u->engineIDLen, privKu,
                              privKuLen, kul, &kulLen) == SNMPERR_SUCCESS &&
                 u->privKeyLen <= kulLen && std::memcmp(u->privKey, kul, u->privKeyLen) == 0;
        }
        std::memset(kul, 0, sizeof(kul));
      }
      if (!same) {
        usm_remove_user(u);
        usm_free_user(u);
      }
    }
    u = next;
  }
}

MibValue ValueOf(const netsnmp_variable_list* v) {
  MibValue m;
  switch (v->type) {
    case ASN_INTEGER:
      m.kind = MibValue::kInteger;
      m.integer = *v->val.integer;
      break;
    case ASN_COUNTER:
    case ASN_GAUGE:
    case ASN_TIMETICKS:
      m.kind = MibValue::kInteger;
      m.integer = static_cast<int64_t>(static_cast<uint32_t>(*v->val.integer));
      break;
    case ASN_OCTET_STR:
      m.kind = MibValue::kOctets;
      m.octets.assign(reinterpret_cast<const char*>(v->val.string), v->val_len);
      break;
    case ASN_OBJECT_ID: {
      // Kept as its dotted text (sysObjectID).
      m.kind = MibValue::kOctets;
      const size_t n = v->val_len / sizeof(oid);
      for (size_t i = 0; i < n; ++i) {
        if (i) m.octets += '.';
        m.octets += std::to_string(v->val.objid[i]);
      }
      break;
    }
    default:
      break;  // noSuchObject, noSuchInstance, endOfMibView and other types
  }
  return m;
}

bool IsException(const netsnmp_variable_list* v) {
  return v->type == SNMP_NOSUCHOBJECT || v->type == SNMP_NOSUCHINSTANCE || v->type == SNMP_ENDOFMIBVIEW;
}

}  // namespace

Oid ParseOid(const std::string& text) {
  Oid out;
  uint64_t arc = 0;
  bool digits = false;
  for (size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : '.';
    if (c >= '0' && c <= '9') {
      arc = arc * 10 + static_cast<uint64_t>(c - '0');
      if (arc > 0xFFFFFFFFu) return Oid();
      digits = true;
    } else if (c == '.' && digits) {
      out.push_back(static_cast<uint32_t>(arc));
      arc = 0;
      digits = false;
    } else if (!(c == '.' && i == 0)) {
      return Oid();
    }
  }
  if (out.size() < 2 || out.size() > MAX_OID_LEN) return Oid();
  return out;
}

SnmpClient::~SnmpClient() { Close(); }

void SnmpClient::Close() {
  FreeSession(session_, settings_.version == STAT_SNMP_V3);
  session_ = nullptr;
}

bool SnmpClient::Open(const PeerSettings& settings) {
  InitNetSnmpOnce();
  Close();
  settings_ = settings;
  netsnmp_session s;
  snmp_sess_init(&s);
  const bool ipv6 = settings.host.find(':') != std::string::npos;
  std::string peer = (ipv6 ? "udp6:[" + settings.host + "]" : "udp:" + settings.host) + ":" +
                     std::to_string(settings.port);
  s.peername = const_cast<char*>(peer.c_str());
  s.timeout = static_cast<long>(settings.timeoutMs) * 1000L;
  s.retries = settings.retries;
  std::string community = settings.community;
  std::string user, context;
  u_char authKey[USM_AUTH_KU_LEN];
  u_char privKey[USM_PRIV_KU_LEN];
  if (settings.version == STAT_SNMP_V3) {
    const STAT_SECURITY_BLOCK& b = settings.security;
    user.assign(b.userName, strnlen(b.userName, sizeof(b.userName)));
    context.assign(b.contextName, strnlen(b.contextName, sizeof(b.contextName)));
    s.version = SNMP_VERSION_3;
    s.securityName = const_cast<char*>(user.c_str());
    s.securityNameLen = user.size();
    s.contextName = const_cast<char*>(context.c_str());
    s.contextNameLen = context.size();
    s.securityLevel = b.securityLevel >= 2   ? SNMP_SEC_LEVEL_AUTHPRIV
                      : b.securityLevel == 1 ? SNMP_SEC_LEVEL_AUTHNOPRIV
                                             : SNMP_SEC_LEVEL_NOAUTH;
    if (s.securityLevel != SNMP_SEC_LEVEL_NOAUTH) {
      const bool md5 = b.authProtocol == 2;
      s.securityAuthProto = md5 ? usmHMACMD5AuthProtocol : usmHMACSHA1AuthProtocol;
      s.securityAuthProtoLen = USM_AUTH_PROTO_SHA_LEN;
      s.securityAuthKeyLen = USM_AUTH_KU_LEN;
      const std::string pass(b.authPassphrase, strnlen(b.authPassphrase, sizeof(b.authPassphrase)));
      if (generate_Ku(s.securityAuthProto, s.securityAuthProtoLen, reinterpret_cast<const u_char*>(pass.data()),
                      pass.size(), authKey, &s.securityAuthKeyLen) != SNMPERR_SUCCESS) {
        return false;
      }
      std::memcpy(s.securityAuthKey, authKey, s.securityAuthKeyLen);
    }
    if (s.securityLevel == SNMP_SEC_LEVEL_AUTHPRIV) {
      const bool des = b.privProtocol == 2;
      s.securityPrivProto = des ? usmDESPrivProtocol : usmAESPrivProtocol;
      s.securityPrivProtoLen = USM_PRIV_PROTO_AES_LEN;
      s.securityPrivKeyLen = USM_PRIV_KU_LEN;
      const std::string pass(b.privPassphrase, strnlen(b.privPassphrase, sizeof(b.privPassphrase)));
      // The privacy key is made with the authentication protocol's hash.
      if (generate_Ku(s.securityAuthProto, s.securityAuthProtoLen, reinterpret_cast<const u_char*>(pass.data()),
                      pass.size(), privKey, &s.securityPrivKeyLen) != SNMPERR_SUCCESS) {
        return false;
      }
      std::memcpy(s.securityPrivKey, privKey, s.securityPrivKeyLen);
    }
  } else {
    s.version = SNMP_VERSION_2c;
    s.community = reinterpret_cast<u_char*>(const_cast<char*>(community.c_str()));
    s.community_len = community.size();
  }
  const auto hold = HoldForV3(settings.version == STAT_SNMP_V3);
  if (settings.version == STAT_SNMP_V3) {
    DropStaleUser(user, s.securityAuthProto, s.securityAuthProtoLen, s.securityAuthKey,
                  s.securityLevel != SNMP_SEC_LEVEL_NOAUTH ? s.securityAuthKeyLen : 0, s.securityPrivKey,
                  s.securityLevel == SNMP_SEC_LEVEL_AUTHPRIV ? s.securityPrivKeyLen : 0);
  }
  session_ = snmp_sess_open(&s);
  // The pass phrases' keys leave no copy behind on the stack.
  std::memset(authKey, 0, sizeof(authKey));
  std::memset(privKey, 0, sizeof(privKey));
  return session_ != nullptr;
}

namespace {

bool Exchange(void* session, bool v3, netsnmp_pdu* pdu, netsnmp_pdu** response) {
  *response = nullptr;
  const auto hold = HoldForV3(v3);
  const int status = snmp_sess_synch_response(session, pdu, response);
  if (status != STAT_SUCCESS || *response == nullptr) {
    if (*response) snmp_free_pdu(*response);
    *response = nullptr;
    return false;
  }
  return true;
}

}  // namespace

bool SnmpClient::Get(const std::vector<Oid>& oids, std::vector<MibValue>* values) {
  values->assign(oids.size(), MibValue());
  if (!session_ || oids.empty()) return false;
  netsnmp_pdu* pdu = snmp_pdu_create(SNMP_MSG_GET);
  for (const Oid& o : oids) {
    std::vector<oid> arcs(o.begin(), o.end());
    snmp_add_null_var(pdu, arcs.data(), arcs.size());
  }
  netsnmp_pdu* response = nullptr;
  if (!Exchange(session_, settings_.version == STAT_SNMP_V3, pdu, &response)) return false;
  bool ok = response->errstat == SNMP_ERR_NOERROR;
  if (response->errstat == SNMP_ERR_NOSUCHNAME) ok = true;  // SNMPv1: some object is missing
  if (ok && response->errstat == SNMP_ERR_NOERROR) {
    size_t i = 0;
    for (netsnmp_variable_list* v = response->variables; v && i < oids.size(); v = v->next_variable, ++i) {
      if (!IsException(v)) (*values)[i] = ValueOf(v);
    }
  }
  const bool v1Missing = response->errstat == SNMP_ERR_NOSUCHNAME;
  snmp_free_pdu(response);
  if (v1Missing && oids.size() > 1) {
    // SNMPv1 answers nothing when one object is missing: ask one by one.
    for (size_t i = 0; i < oids.size(); ++i) {
      std::vector<MibValue> one;
      if (!Get({oids[i]}, &one)) return false;
      (*values)[i] = one[0];
    }
  }
  return ok;
}

bool SnmpClient::Walk(const Oid& prefix, size_t maxRows, std::vector<std::pair<Oid, MibValue>>* rows) {
  rows->clear();
  if (!session_ || prefix.empty()) return false;
  std::vector<oid> cursor(prefix.begin(), prefix.end());
  // Community access speaks SNMPv2c, so every walk can ask in bulk.
  while (rows->size() < maxRows) {
    netsnmp_pdu* pdu = snmp_pdu_create(SNMP_MSG_GETBULK);
    pdu->non_repeaters = 0;
    pdu->max_repetitions = 16;
    snmp_add_null_var(pdu, cursor.data(), cursor.size());
    netsnmp_pdu* response = nullptr;
    if (!Exchange(session_, settings_.version == STAT_SNMP_V3, pdu, &response)) return false;
    if (response->errstat == SNMP_ERR_NOSUCHNAME) {  // SNMPv1: the end of the agent's objects
      snmp_free_pdu(response);
      return true;
    }
    if (response->errstat != SNMP_ERR_NOERROR) {
      snmp_free_pdu(response);
      return false;
    }
    bool done = response->variables == nullptr;
    for (netsnmp_variable_list* v = response->variables; v; v = v->next_variable) {
      const bool inside = v->name_length > prefix.size() &&
                          std::equal(prefix.begin(), prefix.end(), v->name,
                                     [](uint32_t a, oid b) { return static_cast<oid>(a) == b; });
      if (!inside || v->type == SNMP_ENDOFMIBVIEW) {
        done = true;
        break;
      }
      // An agent that answers an object not after the asked one would make
      // the walk go round for ever; what it gave so far may miss rows, so
      // the walk fails rather than pass a part of the table for the whole.
      if (snmp_oid_compare(v->name, v->name_length, cursor.data(), cursor.size()) <= 0) {
        snmp_free_pdu(response);
        rows->clear();
        return false;
      }
      Oid suffix(v->name + prefix.size(), v->name + v->name_length);
      rows->emplace_back(std::move(suffix), ValueOf(v));
      cursor.assign(v->name, v->name + v->name_length);
      if (rows->size() >= maxRows) {
        done = true;
        break;
      }
    }
    snmp_free_pdu(response);
    if (done) break;
  }
  return true;
}

bool SnmpClient::SetInteger(const Oid& o, int32_t value, const std::string& community) {
  if (!session_) return false;
  // SNMPv3 writes with the session's own user; community access with the
  // write community, for this request only.
  SnmpClient writer;
  void* target = session_;
  if (settings_.version != STAT_SNMP_V3) {
    PeerSettings write = settings_;
    write.community = community;
    if (!writer.Open(write)) return false;
    target = writer.session_;
  }
  netsnmp_pdu* pdu = snmp_pdu_create(SNMP_MSG_SET);
  std::vector<oid> arcs(o.begin(), o.end());
  long v = value;
  snmp_pdu_add_variable(pdu, arcs.data(), arcs.size(), ASN_INTEGER, &v, sizeof(v));
  netsnmp_pdu* response = nullptr;
  if (!Exchange(target, settings_.version == STAT_SNMP_V3, pdu, &response)) return false;
  const bool ok = response->errstat == SNMP_ERR_NOERROR;
  snmp_free_pdu(response);
  return ok;
}

}  // namespace zrt
