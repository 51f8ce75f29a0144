<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ActivityWidget</name>
    <message>
        <source>ActivityWidget</source>
        <translation>Lucky bag</translation>
    </message>
</context>
<context>
    <name>BaseDialogEx</name>
    <message>
        <source>提示信息</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>备注名：</source>
        <translation>Remark name:</translation>
    </message>
    <message>
        <source>回复内容(100字以内)：</source>
        <translation>Reply (up to 100 characters):</translation>
    </message>
    <message>
        <source>不再提醒</source>
        <translation>Not again</translation>
    </message>
    <message>
        <source>忽略</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>最小化</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>CLoginPluginCheck</name>
    <message>
        <source>OrvaneIM</source>
        <translation>OrvaneIM</translation>
    </message>
    <message>
        <source>OrvaneIM cannot start: its sign-in component is missing or damaged. Please reinstall the program.</source>
        <translation>OrvaneIM cannot start: its sign-in component is missing or damaged. Please reinstall the program.</translation>
    </message>
</context>
<context>
    <name>CUrlInfo</name>
    <message>
        <source>000000</source>
        <translation>000000</translation>
    </message>
</context>
<context>
    <name>ErrorMessage</name>
    <message>
        <source>提示</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>回复内容(100字以内)：</source>
        <translation>Reply (up to 100 characters):</translation>
    </message>
    <message>
        <source>组名：</source>
        <translation>Group name:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>LoadingMaskWidget</name>
    <message>
        <source>LoadingMaskWidget</source>
        <translation>Loading</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>plimsaShowName</source>
        <translation>OrvaneIM</translation>
    </message>
    <message>
        <source>yesterday</source>
        <translation>Yesterday</translation>
    </message>
    <message>
        <source>thedaybeforeyesterday</source>
        <translation>The day before yesterday</translation>
    </message>
    <message>
        <source>ThemeGreen</source>
        <translation>Fresh green</translation>
    </message>
    <message>
        <source>plimsa</source>
        <translation>OrvaneIM</translation>
    </message>
    <message>
        <source>linkpage</source>
        <translation>Welcome guide</translation>
    </message>
    <message>
        <source>loading</source>
        <translation>Loading...</translation>
    </message>
    <message>
        <source>inputdravikpass</source>
        <translation>Enter your Dravik password</translation>
    </message>
    <message>
        <source>cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>duplicate</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>allSelect</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>modifyhotkey</source>
        <translation>Change hot keys</translation>
    </message>
    <message>
        <source>selectAll</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>copymailAddressSuccess</source>
        <translation>Email address copied</translation>
    </message>
    <message>
        <source>copyMailAddressFail</source>
        <translation>Could not copy the email address</translation>
    </message>
    <message>
        <source>yourPickMsgHotKeyUsedAndRevise</source>
        <translation>The hot key for picking up messages is taken by another program.</translation>
    </message>
    <message>
        <source>makeSureFunction</source>
        <translation>To use this function: </translation>
    </message>
    <message>
        <source>yourScreenCutHotKeyUsedAndRevise</source>
        <translation>The screenshot hot key is taken by another program.</translation>
    </message>
    <message>
        <source>yourHotKeyUsedAndRevise</source>
        <translation>A hot key you set is taken by another program.</translation>
    </message>
    <message>
        <source>makeSureCanBeUsed</source>
        <translation>To use this hot key: </translation>
    </message>
    <message>
        <source>close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>sure</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>lookupHistoryMsg</source>
        <translation>view the message history</translation>
    </message>
    <message>
        <source>readrecord</source>
        <translation>View record</translation>
    </message>
    <message>
        <source>tip</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>inputkeyword</source>
        <translation>Please enter a keyword</translation>
    </message>
    <message>
        <source>tagsevenwords</source>
        <translation>Up to 14 letters or 7 Chinese</translation>
    </message>
    <message>
        <source>period</source>
        <translation>.</translation>
    </message>
    <message>
        <source>tagcannotspace</source>
        <translation>A tag cannot be blank</translation>
    </message>
</context>
<context>
    <name>SysUIData</name>
    <message>
        <source>ThemeGreen</source>
        <translation>Fresh green</translation>
    </message>
    <message>
        <source>ThemeBlue</source>
        <translation>Business blue</translation>
    </message>
    <message>
        <source>ThemeGrey</source>
        <translation>Elegant grey</translation>
    </message>
</context>
</TS>
