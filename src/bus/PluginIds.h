#pragma once

// The GUIDs of the bus participants. They are compared as exact,
// case-sensitive texts: a receiver is addressed by nothing else.
inline constexpr char PLUGIN_ID_MAIN[] = "{D2421E81-FC91-45ce-BA71-7116B45D04B1}";
inline constexpr char PLUGIN_ID_LIBCTRLS[] = "{04B97A92-2271-4890-83DF-412ABA9ABCA4}";
inline constexpr char PLUGIN_ID_QUELLIN[] = "{2EFF6261-40D8-448C-8E4C-8D52A7ABF3D1}";
inline constexpr char PLUGIN_ID_KESTOVIEW[] = "{FE9829B7-5267-D9AA-3917-514F39C709F0}";
inline constexpr char PLUGIN_ID_PELLITVIEW[] = "{77CCE3F9-79F5-C5E8-17E7-F6B7389AAA6E}";
inline constexpr char PLUGIN_ID_SOLLENVIEW[] = "{4188F242-B145-4416-8499-DC0257271F60}";
inline constexpr char PLUGIN_ID_TABREL[] = "{8F0DFF95-8FEB-4CFF-BA5C-A28CA0850EDD}";
inline constexpr char PLUGIN_ID_DOVREL[] = "{74B4B541-256C-4EC9-9B14-BC9336EF8E5A}";
inline constexpr char PLUGIN_ID_MOSTRAK[] = "{B488FA93-917F-4D48-8356-56CE1AC78EFD}";
inline constexpr char PLUGIN_ID_LOGIN[] = "{03228C5F-30DF-4ec3-8B27-81AF79DF0A6A}";
inline constexpr char PLUGIN_ID_ACCOUNT[] = "{8732B5E7-2377-4061-937E-B3D7A27B6483}";
inline constexpr char PLUGIN_ID_USERDATA[] = "{7123C2B9-E89C-0CC5-5B1E-9496BB7427C8}";
inline constexpr char PLUGIN_ID_CONTACTS[] = "{5EE3221F-AC38-4b54-9DDF-83773A91981B}";
inline constexpr char PLUGIN_ID_CHAT[] = "{2172813C-E314-727B-CD3B-E3A469DA945C}";
inline constexpr char PLUGIN_ID_SETTINGS[] = "{2172813C-E314-727B-CD3B-E3A469DA6521}";
inline constexpr char PLUGIN_ID_672DE83E[] = "{672DE83E-E1AB-4C12-8771-634E722F4FBA}";

// Plug-in files loaded on first use, by their whitelist names.
inline constexpr char PLUGIN_FILE_SOLLENVIEW[] = "Sollenview.dll";
inline constexpr char PLUGIN_FILE_TABREL[] = "Tabrel.dll";
inline constexpr char PLUGIN_FILE_DOVREL[] = "Dovrel.dll";
inline constexpr char PLUGIN_FILE_MOSTRAK[] = "Mostrak.dll";

// Part of the call plug-in's file name; its file is skipped while the
// server has switched calls off.
inline constexpr char PLUGIN_WORD_QUELLIN[] = "Quellin";
inline constexpr int FEATURE_VOIP = 7;
