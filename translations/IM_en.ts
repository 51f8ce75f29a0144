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
    <name>CWaitLoading</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>正在修复，请耐心等待...</source>
        <translation>Repairing, please wait...</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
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
    <name>NoticeWidget</name>
    <message>
        <source>该投票已删除</source>
        <translation>This vote has been deleted</translation>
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
        <source>waitWindow</source>
        <translation>Please wait</translation>
    </message>
    <message>
        <source>close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>customerServiceForm</source>
        <translation>Customer service form</translation>
    </message>
    <message>
        <source>sendblessings</source>
        <translation>Send blessings</translation>
    </message>
    <message>
        <source>min</source>
        <translation>Minimise</translation>
    </message>
    <message>
        <source>exportCustomerServiceForm</source>
        <translation>Export the customer service form</translation>
    </message>
    <message>
        <source>exportFileNotSaved</source>
        <translation>Export failed: the file cannot be saved there</translation>
    </message>
    <message>
        <source>exportDownloadFailed</source>
        <translation>Export failed: the file could not be downloaded</translation>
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
