<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>AVMsgBox</name>
    <message>
        <source>接受</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>拒绝</source>
        <translation>Refuse</translation>
    </message>
    <message>
        <source>Receive</source>
        <translation>Receive</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Reject</translation>
    </message>
</context>
<context>
    <name>ActivityWidget</name>
    <message>
        <source>ActivityWidget</source>
        <translation>Lucky bag</translation>
    </message>
</context>
<context>
    <name>AddEmoSelectWidget</name>
    <message>
        <source>添加表情</source>
        <translation>Add emoticons</translation>
    </message>
    <message>
        <source>分组：</source>
        <translation>Group:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>AndroidMsg</name>
    <message>
        <source>其它终端</source>
        <translation>Other device </translation>
    </message>
    <message>
        <source>通过手机客户端</source>
        <translation>Mobile client </translation>
    </message>
    <message>
        <source>若非本人操作，请</source>
        <translation>Not you? Please </translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>change password</translation>
    </message>
</context>
<context>
    <name>ApplicationDetail</name>
    <message>
        <source>ApplicationDetail</source>
        <translation>App details</translation>
    </message>
    <message>
        <source>应用号详情</source>
        <translation>App details</translation>
    </message>
    <message>
        <source>简介</source>
        <translation>About</translation>
    </message>
    <message>
        <source>账号主体</source>
        <translation>Publisher</translation>
    </message>
    <message>
        <source>联系方式</source>
        <translation>Contact</translation>
    </message>
    <message>
        <source>打开应用</source>
        <translation>Open app</translation>
    </message>
    <message>
        <source>删除应用</source>
        <translation>Remove app</translation>
    </message>
</context>
<context>
    <name>ApplicationMainWidget</name>
    <message>
        <source>ApplicationMainWidget</source>
        <translation>Workbench</translation>
    </message>
    <message>
        <source>搜索应用</source>
        <translation>Search applications</translation>
    </message>
    <message>
        <source>没有找到相关的结果</source>
        <translation>No matching results</translation>
    </message>
    <message>
        <source>还没有应用，快来添加吧~</source>
        <translation>No applications yet. Add some!</translation>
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
    <name>BiuMsgBox</name>
    <message>
        <source>BiuMsgBox</source>
        <translation>Urgent message</translation>
    </message>
    <message>
        <source>查看</source>
        <translation>View</translation>
    </message>
</context>
<context>
    <name>CApplicationDialog</name>
    <message>
        <source>应用中心</source>
        <translation>App center</translation>
    </message>
    <message>
        <source>请输入关键词</source>
        <translation>Enter a keyword</translation>
    </message>
    <message>
        <source>应用努力开发中，敬请期待~</source>
        <translation>More apps are on their way, stay tuned~</translation>
    </message>
    <message>
        <source>加载失败了，请</source>
        <translation>Loading failed, please</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>retry</translation>
    </message>
    <message>
        <source>正在更新应用列表...</source>
        <translation>Updating the app list...</translation>
    </message>
</context>
<context>
    <name>CConferenceDetaileWidget</name>
    <message>
        <source>CConferenceDetaileWidget</source>
        <translation>Conference details</translation>
    </message>
    <message>
        <source>参与人员</source>
        <translation>Participants</translation>
    </message>
</context>
<context>
    <name>CImageSelect</name>
    <message>
        <source>CImageSelect</source>
        <translation>Emoticons</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Faces</translation>
    </message>
    <message>
        <source>龙珠</source>
        <translation>Dragon</translation>
    </message>
    <message>
        <source>小狮子</source>
        <translation>Lion</translation>
    </message>
    <message>
        <source>Gravelin</source>
        <translation>Gravelin</translation>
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
    <name>CMainWindowNew</name>
    <message>
        <source>Plimsa</source>
        <translation>OrvaneIM</translation>
    </message>
</context>
<context>
    <name>CMobileDownUrl</name>
    <message>
        <source>扫一扫下载Plimsa手机客户端</source>
        <translation>Scan for the mobile app</translation>
    </message>
    <message>
        <source>也可通过手机浏览器访问</source>
        <translation>Or visit with your phone&apos;s browser</translation>
    </message>
    <message>
        <source>下载安装</source>
        <translation> to install</translation>
    </message>
</context>
<context>
    <name>CPassWordChang</name>
    <message>
        <source>密码修改</source>
        <translation>Change password</translation>
    </message>
    <message>
        <source>当前密码：</source>
        <translation>Current password:</translation>
    </message>
    <message>
        <source>请输入原密码</source>
        <translation>Enter the current password</translation>
    </message>
    <message>
        <source>新密码：</source>
        <translation>New password:</translation>
    </message>
    <message>
        <source>请输入新密码</source>
        <translation>Enter the new password</translation>
    </message>
    <message>
        <source>6-20个字符，可由数字、字母和符号组合。</source>
        <translation>6-20 digits, letters or symbols.</translation>
    </message>
    <message>
        <source>确认密码：</source>
        <translation>Confirm:</translation>
    </message>
    <message>
        <source>请确认新密码</source>
        <translation>Enter the new password again</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CSkinChangeWidget</name>
    <message>
        <source>外观</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>主题</source>
        <translation>Themes</translation>
    </message>
    <message>
        <source>气泡</source>
        <translation>Bubbles</translation>
    </message>
    <message>
        <source>气泡模式下，聊天窗口才会显示当前设置的气泡</source>
        <translation>Chat windows show the bubbles set here only in bubble mode</translation>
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
    <name>CVideoWindow</name>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>视频文件不存在或无法读取</source>
        <translation>The video file is missing or cannot be read.</translation>
    </message>
    <message>
        <source>视频文件不在您的文件夹中，不能播放</source>
        <translation>The video file is not in your folders and cannot be played.</translation>
    </message>
</context>
<context>
    <name>CVoiceConferenceWidget</name>
    <message>
        <source>CVoiceConferenceWidget</source>
        <translation>Voice conferences</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>发起语音会议</source>
        <translation>Start voice conference</translation>
    </message>
    <message>
        <source>会议记录</source>
        <translation>Conference records</translation>
    </message>
</context>
<context>
    <name>CVoipWidget</name>
    <message>
        <source>CVoipWidget</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>邀请成员</source>
        <translation>Invite</translation>
    </message>
    <message>
        <source>00:00</source>
        <translation>00:00</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>挂断</source>
        <translation>Hang up</translation>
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
    <name>DeleteEmoGroupWidget</name>
    <message>
        <source>删除表情分组</source>
        <translation>Delete emoticon group</translation>
    </message>
    <message>
        <source>删除该组所有表情</source>
        <translation>Delete all of its emoticons</translation>
    </message>
    <message>
        <source>删除该组时，把该组表情移动到</source>
        <translation>Move its emoticons to</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>DeleteStatusWidget</name>
    <message>
        <source>该投票已删除</source>
        <translation>This vote has been deleted</translation>
    </message>
</context>
<context>
    <name>EnterpriseAgreement</name>
    <message>
        <source>UserAgreement</source>
        <translation>User agreement</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head&gt;&lt;meta charset=&quot;utf-8&quot;/&gt;&lt;/head&gt;&lt;body style=&quot;font-family:&apos;微软雅黑&apos;; font-size:12px; color:#333333;&quot;&gt;&lt;h3 style=&quot;text-align:center;&quot;&gt;企业服务协议&lt;/h3&gt;&lt;p&gt;欢迎使用本企业即时通讯服务。您在客户端中注册企业之前，请仔细阅读本协议。点击“注册”即表示您已阅读并同意本协议的全部内容。&lt;/p&gt;&lt;h4&gt;一、注册与账号&lt;/h4&gt;&lt;p&gt;1. 注册企业的用户应为该企业授权的人员，并保证所填写的企业名称、企业简称及其他信息真实、准确。&lt;/p&gt;&lt;p&gt;2. 注册成功后，注册人成为该企业的管理员，负责管理企业成员、组织架构和企业的各项设置。&lt;/p&gt;&lt;p&gt;3. 企业简称作为企业的唯一代码，注册后不可更改。&lt;/p&gt;&lt;h4&gt;二、使用规范&lt;/h4&gt;&lt;p&gt;1. 企业及其成员应遵守所在地的法律法规，不得利用本服务传播违法或侵害他人权益的信息。&lt;/p&gt;&lt;p&gt;2. 管理员应妥善保管账号和密码，因保管不善造成的损失由企业自行承担。&lt;/p&gt;&lt;h4&gt;三、数据与隐私&lt;/h4&gt;&lt;p&gt;1. 企业在本服务中产生的通讯内容和文件归企业所有，服务方仅在提供服务所必需的范围内处理这些数据。&lt;/p&gt;&lt;p&gt;2. 服务方采取合理的技术措施保护数据安全，未经企业同意不向第三方提供企业数据，法律另有规定的除外。&lt;/p&gt;&lt;h4&gt;四、服务的变更与终止&lt;/h4&gt;&lt;p&gt;1. 服务方可能因升级或维护暂停部分功能，并将尽量提前通知。&lt;/p&gt;&lt;p&gt;2. 企业可随时停止使用本服务；企业违反本协议时，服务方有权暂停或终止向其提供服务。&lt;/p&gt;&lt;h4&gt;五、其他&lt;/h4&gt;&lt;p&gt;本协议的订立、执行和解释均适用服务方所在地的法律。如有疑问，请联系企业管理后台中公布的客服渠道。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head&gt;&lt;meta charset=&quot;utf-8&quot;/&gt;&lt;/head&gt;&lt;body style=&quot;font-family:&apos;微软雅黑&apos;; font-size:12px; color:#333333;&quot;&gt;&lt;h3 style=&quot;text-align:center;&quot;&gt;Enterprise service agreement&lt;/h3&gt;&lt;p&gt;Welcome to this enterprise instant-messaging service. Please read this agreement carefully before you register an enterprise in the client. By clicking &quot;Register&quot; you confirm that you have read and accept all of it.&lt;/p&gt;&lt;h4&gt;1. Registration and accounts&lt;/h4&gt;&lt;p&gt;1. The user who registers an enterprise must be authorised by it, and the enterprise name, short name and other details given must be true and accurate.&lt;/p&gt;&lt;p&gt;2. Once registered, the user becomes the enterprise&apos;s administrator, who manages its members, its organisation and its settings.&lt;/p&gt;&lt;p&gt;3. The short name is the enterprise&apos;s unique code and cannot be changed after registration.&lt;/p&gt;&lt;h4&gt;2. Use of the service&lt;/h4&gt;&lt;p&gt;1. The enterprise and its members obey the laws of their place and do not use the service to spread unlawful content or content that harms the rights of others.&lt;/p&gt;&lt;p&gt;2. The administrator keeps the account and password safe; losses from careless keeping are the enterprise&apos;s own.&lt;/p&gt;&lt;h4&gt;3. Data and privacy&lt;/h4&gt;&lt;p&gt;1. The messages and files the enterprise creates in the service belong to the enterprise; the provider handles them only as far as providing the service needs.&lt;/p&gt;&lt;p&gt;2. The provider protects the data with reasonable technical measures and gives no enterprise data to third parties without the enterprise&apos;s consent, unless the law requires it.&lt;/p&gt;&lt;h4&gt;4. Changes and ending&lt;/h4&gt;&lt;p&gt;1. The provider may pause some functions for upgrades or maintenance and gives notice in advance where it can.&lt;/p&gt;&lt;p&gt;2. The enterprise may stop using the service at any time; when the enterprise breaks this agreement, the provider may pause or end the service.&lt;/p&gt;&lt;h4&gt;5. Other&lt;/h4&gt;&lt;p&gt;This agreement is made, carried out and read under the law of the provider&apos;s place. For questions, use the support channels published on the enterprise management site.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>EnterpriseRegister</name>
    <message>
        <source>EnterpriseRegister</source>
        <translation>Register an enterprise</translation>
    </message>
    <message>
        <source>加载失败~</source>
        <translation>Loading failed~</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>正在注册，请稍后</source>
        <translation>Registering, please wait</translation>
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
    <name>FileMsgBox</name>
    <message>
        <source>接收</source>
        <translation>Receive</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>拒绝</source>
        <translation>Refuse</translation>
    </message>
    <message>
        <source>Receive</source>
        <translation>Receive</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Reject</translation>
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
    <name>MainWindowWarn</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>隐藏到系统任务栏通知区域，不退出程序</source>
        <translation>Hide in the notification area, keep running</translation>
    </message>
    <message>
        <source>直接退出程序</source>
        <translation>Quit the program</translation>
    </message>
    <message>
        <source>该人员已离职，可进行以下操作：</source>
        <translation>This person has left the company. You can:</translation>
    </message>
    <message>
        <source>查看消息记录</source>
        <translation>View message history</translation>
    </message>
    <message>
        <source>直接删除联系人</source>
        <translation>Delete the contact</translation>
    </message>
    <message>
        <source>不再提醒</source>
        <translation>Don&apos;t ask again</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>NicknameMsg</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>您还没有设置昵称！</source>
        <translation>You have not set a nickname yet!</translation>
    </message>
    <message>
        <source>（设置昵称有助于更好的沟通！）</source>
        <translation>(A nickname makes talking easier.)</translation>
    </message>
    <message>
        <source>立即设置</source>
        <translation>Set now</translation>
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
        <source>favorite_openurl</source>
        <translation>Open link</translation>
    </message>
    <message>
        <source>transmit</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>shareToFriends</source>
        <translation>Share to moments</translation>
    </message>
    <message>
        <source>lgToday</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>favoriteNoSupport</source>
        <translation>This favourite cannot be shown in this version</translation>
    </message>
    <message>
        <source>notdelete</source>
        <translation>You are offline; the favourite cannot be deleted now</translation>
    </message>
    <message>
        <source>notforwardoffline</source>
        <translation>You are offline; the favourite cannot be forwarded now</translation>
    </message>
    <message>
        <source>cannotTransmitFileForSelfOffLine</source>
        <translation>You are offline; the file cannot be forwarded now</translation>
    </message>
    <message>
        <source>topic</source>
        <translation>Topic</translation>
    </message>
    <message>
        <source>service</source>
        <translation>Service account</translation>
    </message>
    <message>
        <source>webmessage</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>newReceiveBiu</source>
        <translation> sent you an urgent message</translation>
    </message>
    <message>
        <source>voiceAudio</source>
        <translation>Voice</translation>
    </message>
    <message>
        <source>pic</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>file</source>
        <translation>File</translation>
    </message>
    <message>
        <source>read</source>
        <translation>View</translation>
    </message>
    <message>
        <source>response</source>
        <translation>Reply</translation>
    </message>
    <message>
        <source>saveas</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>muc</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>uploadedDiscussGroupShareFile</source>
        <translation> uploaded a file to the group&apos;s shared files</translation>
    </message>
    <message>
        <source>sendCloudFile</source>
        <translation> sent a cloud-disk file</translation>
    </message>
    <message>
        <source>sendDiscussGroupFile</source>
        <translation> sent a group file</translation>
    </message>
    <message>
        <source>sendYouCloudFile</source>
        <translation>sent you a cloud-disk file</translation>
    </message>
    <message>
        <source>sendYouFile</source>
        <translation>sent you a file</translation>
    </message>
    <message>
        <source>receive</source>
        <translation>Receive</translation>
    </message>
    <message>
        <source>login</source>
        <translation>signed in</translation>
    </message>
    <message>
        <source>otherterminal</source>
        <translation>Other device </translation>
    </message>
    <message>
        <source>mobileclient</source>
        <translation>Mobile client </translation>
    </message>
    <message>
        <source>nomyoperation</source>
        <translation>Not you? Please </translation>
    </message>
    <message>
        <source>changpassword</source>
        <translation>change password</translation>
    </message>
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
        <source>networkLink</source>
        <translation>Web link</translation>
    </message>
    <message>
        <source>dearLittleTiv</source>
        <translation>Dear </translation>
    </message>
    <message>
        <source>remindeBirthFirstLine</source>
        <translation>Happy birthday! On your special day all your colleagues send you their best wishes.</translation>
    </message>
    <message>
        <source>remindeBirthSecondLine</source>
        <translation>May the year ahead bring you health and joy,</translation>
    </message>
    <message>
        <source>remindeBirthLastLine</source>
        <translation>and may your work go from strength to strength!</translation>
    </message>
    <message>
        <source>loading</source>
        <translation>Loading...</translation>
    </message>
    <message>
        <source>closemainpanel</source>
        <translation>Close the main panel</translation>
    </message>
    <message>
        <source>leavetip</source>
        <translation>Colleague has left</translation>
    </message>
    <message>
        <source>close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>closemic</source>
        <translation>Mute microphone</translation>
    </message>
    <message>
        <source>openmic</source>
        <translation>Unmute microphone</translation>
    </message>
    <message>
        <source>silence</source>
        <translation>Mute speaker</translation>
    </message>
    <message>
        <source>openvioce</source>
        <translation>Unmute speaker</translation>
    </message>
    <message>
        <source>beSureToCloseCalling</source>
        <translation>Are you sure you want to end the call?</translation>
    </message>
    <message>
        <source>soundfailedinsound</source>
        <translation>You are already in a call</translation>
    </message>
    <message>
        <source>webWindowsMissing</source>
        <translation>The web pages cannot be opened: a part of the program (libOrvaneWebWindows.so) is missing or damaged. Please install OrvaneIM again.</translation>
    </message>
    <message>
        <source>tip</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>noexistpicture</source>
        <translation>The picture no longer exists</translation>
    </message>
    <message>
        <source>heHasLeaveOffice</source>
        <translation>This person has left the company. You can:</translation>
    </message>
    <message>
        <source>lookupHistoryMsg</source>
        <translation>View message history</translation>
    </message>
    <message>
        <source>noremind</source>
        <translation>Don&apos;t ask again</translation>
    </message>
    <message>
        <source>sure</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>hideNotExit</source>
        <translation>Hide in the notification area, keep running</translation>
    </message>
    <message>
        <source>exitAppRightNow</source>
        <translation>Quit the program</translation>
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
        <source>lookupOriginalPic</source>
        <translation>View original picture</translation>
    </message>
    <message>
        <source>copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>yourfriendout</source>
        <translation>This post is no longer available.</translation>
    </message>
    <message>
        <source>noAccessOfDynamic</source>
        <translation>You have no access to this post.</translation>
    </message>
    <message>
        <source>newIsDeleted</source>
        <translation>This post has been deleted.</translation>
    </message>
    <message>
        <source>yourImIsOffline</source>
        <translation>You are offline. Please try again once you are connected.</translation>
    </message>
    <message>
        <source>tips</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>fileDownFail</source>
        <translation>The video file is missing. </translation>
    </message>
    <message>
        <source>videoMsgReDownload</source>
        <translation>Download it again?</translation>
    </message>
    <message>
        <source>noauthority</source>
        <translation>You have no permission for this.</translation>
    </message>
    <message>
        <source>plimsaPhoto</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>experenceNow</source>
        <translation>Try it now</translation>
    </message>
    <message>
        <source>neverUpdate</source>
        <translation>Skip it</translation>
    </message>
    <message>
        <source>plimsaHasPublishGrayVersion</source>
        <translation>A new trial version is out</translation>
    </message>
    <message>
        <source>updateContent</source>
        <translation>What&apos;s new:</translation>
    </message>
    <message>
        <source>notaddnewreply</source>
        <translation>Reply limit reached</translation>
    </message>
    <message>
        <source>addnewreply</source>
        <translation>Add a new reply</translation>
    </message>
    <message>
        <source>cannotadd</source>
        <translation>No more replies can be added</translation>
    </message>
    <message>
        <source>edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>discard</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>waitWindow</source>
        <translation>Please wait</translation>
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
        <source>readrecord</source>
        <translation>View record</translation>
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
    <message>
        <source>messageChat</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>contactButton</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>workBench</source>
        <translation>Workbench</translation>
    </message>
    <message>
        <source>colleagueCircle</source>
        <translation>Colleague circle</translation>
    </message>
    <message>
        <source>favorite</source>
        <translation>Favourites</translation>
    </message>
    <message>
        <source>searchFavorite</source>
        <translation>Search favourites</translation>
    </message>
    <message>
        <source>nosearchresult</source>
        <translation>No matching favourites</translation>
    </message>
    <message>
        <source>favorieteNoContent</source>
        <translation>No favourites yet</translation>
    </message>
    <message>
        <source>more</source>
        <translation>More</translation>
    </message>
    <message>
        <source>fileManager</source>
        <translation>File manager</translation>
    </message>
    <message>
        <source>msgManager</source>
        <translation>Message manager</translation>
    </message>
    <message>
        <source>serviceonline</source>
        <translation>Customer service</translation>
    </message>
    <message>
        <source>discovery</source>
        <translation>Discover</translation>
    </message>
    <message>
        <source>online</source>
        <translation>Online</translation>
    </message>
    <message>
        <source>leave</source>
        <translation>Away</translation>
    </message>
    <message>
        <source>busy</source>
        <translation>Busy</translation>
    </message>
    <message>
        <source>offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>openMainPanel</source>
        <translation>Open main panel</translation>
    </message>
    <message>
        <source>openlogindialog</source>
        <translation>Open login window</translation>
    </message>
    <message>
        <source>exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>changeUser</source>
        <translation>Switch account</translation>
    </message>
    <message>
        <source>user</source>
        <translation>User: </translation>
    </message>
    <message>
        <source>status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>linkServerTimeoutRetry</source>
        <translation>The server could not be reached in time. Please check the network and try again.</translation>
    </message>
    <message>
        <source>reloginbecauseofexpiredaccount</source>
        <translation>Sign-in expired. Please sign in again.</translation>
    </message>
    <message>
        <source>hotkeyConflict</source>
        <translation>Hot key conflict</translation>
    </message>
    <message>
        <source>registerEnterpriseTip</source>
        <translation>No enterprise yet. Register one now?</translation>
    </message>
    <message>
        <source>relogin</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>offlineNotify</source>
        <translation>Signed out</translation>
    </message>
    <message>
        <source>accountLoginInOtherPlace</source>
        <translation>Your account has signed in on another device (%1); you are now offline here.</translation>
    </message>
    <message>
        <source>accountIsLocked</source>
        <translation>Account locked. Ask your administrator.</translation>
    </message>
    <message>
        <source>contactadminstrator</source>
        <translation>Account expired. Ask your administrator.</translation>
    </message>
    <message>
        <source>setupwithlogin</source>
        <translation>Sign in to open the system settings.</translation>
    </message>
    <message>
        <source>startProgramFailed</source>
        <translation>Could not start %1.</translation>
    </message>
    <message>
        <source>checkDatabase</source>
        <translation>Database check</translation>
    </message>
    <message>
        <source>waitMonmentForDatabaseCheck</source>
        <translation>Checking the database, please wait…</translation>
    </message>
    <message>
        <source>sqlnormal</source>
        <translation>The database is in good order.</translation>
    </message>
    <message>
        <source>sqldamage</source>
        <translation>The database is damaged. Repair it now? The client closes while it is repaired.</translation>
    </message>
    <message>
        <source>sqlnotexist</source>
        <translation>The database file to repair does not exist.</translation>
    </message>
    <message>
        <source>updateAddressNotSecure</source>
        <translation>The update was not started: its download address is not a secure (https) one.</translation>
    </message>
    <message>
        <source>forum</source>
        <translation>Forum</translation>
    </message>
    <message>
        <source>systemSetting</source>
        <translation>System settings</translation>
    </message>
    <message>
        <source>databaseRepair</source>
        <translation>Repair database</translation>
    </message>
    <message>
        <source>checkNewVersion</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>mobileplimsa</source>
        <translation>Mobile app</translation>
    </message>
    <message>
        <source>enterpriseManage</source>
        <translation>Enterprise management</translation>
    </message>
    <message>
        <source>mucsetting</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>clickchangeskin</source>
        <translation>Pick a skin</translation>
    </message>
    <message>
        <source>clickopenactivity</source>
        <translation>Blessings activity</translation>
    </message>
    <message>
        <source>changePwd</source>
        <translation>Change password</translation>
    </message>
    <message>
        <source>currPwd</source>
        <translation>Current password:</translation>
    </message>
    <message>
        <source>inputOriginalPwd</source>
        <translation>Enter the current password</translation>
    </message>
    <message>
        <source>newPwd</source>
        <translation>New password:</translation>
    </message>
    <message>
        <source>inputNewPwd</source>
        <translation>Enter the new password</translation>
    </message>
    <message>
        <source>passWordCharacter</source>
        <translation>6-20 digits, letters or symbols.</translation>
    </message>
    <message>
        <source>confirmPwd</source>
        <translation>Confirm:</translation>
    </message>
    <message>
        <source>confirmNewPwd</source>
        <translation>Enter the new password again</translation>
    </message>
    <message>
        <source>microsoftyahei</source>
        <translation>Microsoft YaHei</translation>
    </message>
    <message>
        <source>inputPwd</source>
        <translation>*Enter the password</translation>
    </message>
    <message>
        <source>pwdFormatErrorAndInputAgain</source>
        <translation>*Wrong format, enter again</translation>
    </message>
    <message>
        <source>inputNewPwdWithStar</source>
        <translation>*Enter the new password</translation>
    </message>
    <message>
        <source>inputConfirmPwdWithStar</source>
        <translation>*Confirm the new password</translation>
    </message>
    <message>
        <source>newPwdIsSameToOriginalAndInputAgain</source>
        <translation>*Same as the current password</translation>
    </message>
    <message>
        <source>twoInputPwdAndInputAgain</source>
        <translation>*The two differ, enter again</translation>
    </message>
    <message>
        <source>userIsNotExist</source>
        <translation>*The user does not exist</translation>
    </message>
    <message>
        <source>originalPwdErrorAndInputAgain</source>
        <translation>*Wrong password, enter again</translation>
    </message>
    <message>
        <source>asteriskServerInnerError</source>
        <translation>*Server error, try again later</translation>
    </message>
    <message>
        <source>connectservererror</source>
        <translation>Cannot reach the server. Check the network and try again.</translation>
    </message>
    <message>
        <source>serverexception</source>
        <translation>The server reported an error. Try again later.</translation>
    </message>
    <message>
        <source>feedbackwithlaunch</source>
        <translation>Not connected to the server yet. Try again later.</translation>
    </message>
    <message>
        <source>youHaveNotSetNickname</source>
        <translation>You have not set a nickname yet!</translation>
    </message>
    <message>
        <source>setNicknameHelpCmmunication</source>
        <translation>(A nickname makes talking easier.)</translation>
    </message>
    <message>
        <source>setImmediately</source>
        <translation>Set now</translation>
    </message>
    <message>
        <source>versiondetectedfailed</source>
        <translation>Version check failed</translation>
    </message>
    <message>
        <source>connectupdateservererror</source>
        <translation>Cannot reach the update server.</translation>
    </message>
    <message>
        <source>versionupdated</source>
        <translation>You are using the latest version.</translation>
    </message>
    <message>
        <source>versionqueryfailed</source>
        <translation>Version query failed</translation>
    </message>
    <message>
        <source>update</source>
        <translation>Software update</translation>
    </message>
    <message>
        <source>versionupdate</source>
        <translation>Online update</translation>
    </message>
    <message>
        <source>checkedNewVersion</source>
        <translation>New version found: </translation>
    </message>
    <message>
        <source>onekeyUpgrade</source>
        <translation>Upgrade</translation>
    </message>
    <message>
        <source>noRemindCurrentVersion</source>
        <translation>Don&apos;t remind me of this version</translation>
    </message>
    <message>
        <source>verLowForceUpgrade</source>
        <translation>This version is too old to go on; please upgrade.</translation>
    </message>
    <message>
        <source>querying</source>
        <translation>Querying</translation>
    </message>
    <message>
        <source>updateChecking</source>
        <translation>Checking for updates......</translation>
    </message>
    <message>
        <source>messageBox</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>cancelFlicker</source>
        <translation>Ignore all</translation>
    </message>
    <message>
        <source>readAll</source>
        <translation>View all</translation>
    </message>
    <message>
        <source>requestremote</source>
        <translation> requests control</translation>
    </message>
    <message>
        <source>remotetip</source>
        <translation>Remote control</translation>
    </message>
    <message>
        <source>accept</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>refuse</source>
        <translation>Refuse</translation>
    </message>
    <message>
        <source>notify</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>listen</source>
        <translation>Answer</translation>
    </message>
    <message>
        <source>requestcall</source>
        <translation> is calling you</translation>
    </message>
    <message>
        <source>callingtip</source>
        <translation>Incoming call</translation>
    </message>
    <message>
        <source>inviteYouViewBLTLive</source>
        <translation>%1 invites you to watch a Polycom live conference</translation>
    </message>
    <message>
        <source>inviteYouTo</source>
        <translation> invites you to the conference &quot;%1&quot;</translation>
    </message>
    <message>
        <source>openapp</source>
        <translation>Open app</translation>
    </message>
    <message>
        <source>detailapp</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>deleteapp</source>
        <translation>Remove app</translation>
    </message>
    <message>
        <source>notexecuteoperation</source>
        <translation>You are offline; this cannot be done now.</translation>
    </message>
    <message>
        <source>confirmdeleteapp</source>
        <translation>Remove this application from your workbench?</translation>
    </message>
    <message>
        <source>searchApp</source>
        <translation>Search applications</translation>
    </message>
    <message>
        <source>app</source>
        <translation>Applications</translation>
    </message>
    <message>
        <source>appcenter</source>
        <translation>App center</translation>
    </message>
    <message>
        <source>max</source>
        <translation>Maximise</translation>
    </message>
    <message>
        <source>restore</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>changeskin</source>
        <translation>Change skin</translation>
    </message>
    <message>
        <source>noapp</source>
        <translation>No applications yet. Add some!</translation>
    </message>
    <message>
        <source>invitechat</source>
        <translation>Start a group chat</translation>
    </message>
    <message>
        <source>addService</source>
        <translation>Add a contact</translation>
    </message>
    <message>
        <source>addApplication</source>
        <translation>Add an application</translation>
    </message>
    <message>
        <source>add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>added</source>
        <translation>Added</translation>
    </message>
    <message>
        <source>addappfailed</source>
        <translation>Could not add the app. Please try again later.</translation>
    </message>
    <message>
        <source>deleteappfailed</source>
        <translation>Could not remove the app. Please try again later.</translation>
    </message>
    <message>
        <source>notrefresh</source>
        <translation>You are offline. Please try again once connected.</translation>
    </message>
    <message>
        <source>develop</source>
        <translation>More apps are on their way, stay tuned~</translation>
    </message>
    <message>
        <source>serviceDetail</source>
        <translation>App details</translation>
    </message>
    <message>
        <source>personlocation</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>shareFile</source>
        <translation>Shared file</translation>
    </message>
    <message>
        <source>offlineFile</source>
        <translation>Offline file</translation>
    </message>
    <message>
        <source>cloudFile</source>
        <translation>Cloud file</translation>
    </message>
    <message>
        <source>cardcase</source>
        <translation>Contact card</translation>
    </message>
    <message>
        <source>serviceVcard</source>
        <translation>Service account card</translation>
    </message>
    <message>
        <source>vote</source>
        <translation>Vote</translation>
    </message>
    <message>
        <source>unsupportedMessage</source>
        <translation>Message type not supported</translation>
    </message>
    <message>
        <source>otherGetYourFileSuccess</source>
        <translation>The other side received your file</translation>
    </message>
    <message>
        <source>locations</source>
        <translation>&apos;s location</translation>
    </message>
    <message>
        <source>youNormal</source>
        <translation>You</translation>
    </message>
    <message>
        <source>recallOneMsg</source>
        <translation> recalled a message</translation>
    </message>
    <message>
        <source>favoriteUrlLoading</source>
        <translation>Loading the page... </translation>
    </message>
    <message>
        <source>favoriteChatLoadFail</source>
        <translation>The saved record could not be shown</translation>
    </message>
    <message>
        <source>favoriteDeleteFailed</source>
        <translation>The favourite could not be deleted; please try again later</translation>
    </message>
    <message>
        <source>favoriteUrlLoadFail</source>
        <translation>The page could not be loaded: it no longer exists, or check your network settings</translation>
    </message>
    <message>
        <source>me</source>
        <translation>Me</translation>
    </message>
    <message>
        <source>launch</source>
        <translation>started</translation>
    </message>
    <message>
        <source>voteRightAway</source>
        <translation>Vote now</translation>
    </message>
    <message>
        <source>withmore</source>
        <translation>There are </translation>
    </message>
    <message>
        <source>commentnumclick</source>
        <translation> more comments, click to view</translation>
    </message>
    <message>
        <source>viewdetail</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>lookupAll</source>
        <translation>Show all</translation>
    </message>
    <message>
        <source>nocommentsofa</source>
        <translation>No comments yet. Be the first!</translation>
    </message>
    <message>
        <source>checkMoreComment</source>
        <translation>More comments</translation>
    </message>
    <message>
        <source>comment</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>praise</source>
        <translation>Like</translation>
    </message>
    <message>
        <source>emotion</source>
        <translation>Emoticons</translation>
    </message>
    <message>
        <source>failToAddExpression</source>
        <translation>The emoticon could not be added.</translation>
    </message>
    <message>
        <source>expressionExist</source>
        <translation>This emoticon is in the group already.</translation>
    </message>
    <message>
        <source>addExpressMore6MFail</source>
        <translation>Not added: an emoticon may have at most 6 MB.</translation>
    </message>
    <message>
        <source>addExpressSucc6M</source>
        <translation>%1 emoticons added; %2 over 6 MB not added.</translation>
    </message>
    <message>
        <source>addExpressSuccExist6M</source>
        <translation>%1 emoticons added, %2 there already, %3 over 6 MB not added.</translation>
    </message>
    <message>
        <source>addExpressSuccExistFail6M</source>
        <translation>%1 emoticons added, %2 there already, %3 failed, %4 over 6 MB not added.</translation>
    </message>
    <message>
        <source>addExpressSuccExist6MHasFailure</source>
        <translation>%1 emoticons added, %2 failed, %3 over 6 MB not added.</translation>
    </message>
    <message>
        <source>successAndFailToAddExpression</source>
        <translation>%1 emoticons added, %2 failed.</translation>
    </message>
    <message>
        <source>successaddAndExistofExpression</source>
        <translation>%1 emoticons added, %2 there already.</translation>
    </message>
    <message>
        <source>expressAddSomeSuccessExsit</source>
        <translation>%1 emoticons added, %2 there already, %3 failed.</translation>
    </message>
    <message>
        <source>addExpressFailExist6M</source>
        <translation>Nothing added: %1 there already, %2 over 6 MB.</translation>
    </message>
    <message>
        <source>addExpressFail6M</source>
        <translation>Nothing added: %1 over 6 MB.</translation>
    </message>
    <message>
        <source>expressFailSomeExist</source>
        <translation>Nothing added: %1 there already.</translation>
    </message>
    <message>
        <source>default</source>
        <translation>Faces</translation>
    </message>
    <message>
        <source>classic</source>
        <translation>Classic</translation>
    </message>
    <message>
        <source>smallLion</source>
        <translation>Lion</translation>
    </message>
    <message>
        <source>dragonBall</source>
        <translation>Dragon</translation>
    </message>
    <message>
        <source>emotiongrvl</source>
        <translation>Gravelin</translation>
    </message>
    <message>
        <source>emoji</source>
        <translation>Emoji</translation>
    </message>
    <message>
        <source>selfDefine</source>
        <translation>Mine</translation>
    </message>
    <message>
        <source>groupNameNoNull</source>
        <translation>The group needs a name.</translation>
    </message>
    <message>
        <source>groupNameExisted</source>
        <translation>A group of that name exists already.</translation>
    </message>
    <message>
        <source>groupNameBadCharacter</source>
        <translation>A group name cannot hold &quot;/&quot; or &quot;\&quot;.</translation>
    </message>
    <message>
        <source>groupNameColon</source>
        <translation>Group name:</translation>
    </message>
    <message>
        <source>newgroup</source>
        <translation>New group</translation>
    </message>
    <message>
        <source>changeGroupName</source>
        <translation>Rename group</translation>
    </message>
    <message>
        <source>exportExpressFail</source>
        <translation>The emoticon package could not be exported.</translation>
    </message>
    <message>
        <source>addDiscussion</source>
        <translation>Add a group</translation>
    </message>
    <message>
        <source>renameGroup</source>
        <translation>Rename group</translation>
    </message>
    <message>
        <source>delGroup</source>
        <translation>Delete group</translation>
    </message>
    <message>
        <source>topPostion</source>
        <translation>Move to the front</translation>
    </message>
    <message>
        <source>moveFrontGroup</source>
        <translation>Move forward</translation>
    </message>
    <message>
        <source>moveBackGroup</source>
        <translation>Move back</translation>
    </message>
    <message>
        <source>clickSaveFirstExpress</source>
        <translation>Add your first emoticon</translation>
    </message>
    <message>
        <source>addemotion</source>
        <translation>Add emoticons</translation>
    </message>
    <message>
        <source>inportExpressPacket</source>
        <translation>Import a package</translation>
    </message>
    <message>
        <source>exportExpressPacket</source>
        <translation>Export as a package</translation>
    </message>
    <message>
        <source>expressPacket</source>
        <translation>Emoticon packages</translation>
    </message>
    <message>
        <source>imageFile</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>expressDel</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>expressDelAll</source>
        <translation>Delete all</translation>
    </message>
    <message>
        <source>movefirst</source>
        <translation>Move to the front</translation>
    </message>
    <message>
        <source>moveemoto</source>
        <translation>Move to</translation>
    </message>
    <message>
        <source>delSelfDefineExpression</source>
        <translation>Delete every emoticon of this group?</translation>
    </message>
    <message>
        <source>deriveMsgRecordTip</source>
        <translation>Exporting, please wait…</translation>
    </message>
    <message>
        <source>friends</source>
        <translation>Colleagues</translation>
    </message>
    <message>
        <source>dynamicRead</source>
        <translation> reads</translation>
    </message>
    <message>
        <source>open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>openFolder</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>alreadyDownloaded</source>
        <translation>Downloaded</translation>
    </message>
    <message>
        <source>undownloaded</source>
        <translation>Not downloaded</translation>
    </message>
    <message>
        <source>filedowning</source>
        <translation>Downloading</translation>
    </message>
    <message>
        <source>cannotDownloadFileForSelfOffLine</source>
        <translation>You are offline; the file cannot be downloaded now</translation>
    </message>
    <message>
        <source>notsavefilewithnospace</source>
        <translation>There is not enough disk space to save the file. Free some space first.</translation>
    </message>
    <message>
        <source>cleanAtOnce</source>
        <translation>Clean up</translation>
    </message>
    <message>
        <source>fileNotExist</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>fileDeletedOrMigrated</source>
        <translation>The file has been deleted or moved.</translation>
    </message>
    <message>
        <source>folderNotExist</source>
        <translation>Folder not found</translation>
    </message>
    <message>
        <source>folderDeletedOrMigrated</source>
        <translation>The folder has been deleted or moved.</translation>
    </message>
    <message>
        <source>singleChoice</source>
        <translation>Single choice</translation>
    </message>
    <message>
        <source>forceVoteMax</source>
        <translation>Up to</translation>
    </message>
    <message>
        <source>forceVoteItem</source>
        <translation>choices</translation>
    </message>
    <message>
        <source>forceVoteTitle</source>
        <translation>title</translation>
    </message>
    <message>
        <source>forceVoteChoice</source>
        <translation>Choice</translation>
    </message>
    <message>
        <source>forceVoteModel</source>
        <translation>mode</translation>
    </message>
    <message>
        <source>multiChoice</source>
        <translation>Multiple choice</translation>
    </message>
    <message>
        <source>endTime</source>
        <translation>Ends:</translation>
    </message>
    <message>
        <source>forceVoteResult</source>
        <translation>result</translation>
    </message>
    <message>
        <source>forceVotePeopleSee</source>
        <translation>Voters only</translation>
    </message>
    <message>
        <source>forceVoteEveryOneSee</source>
        <translation>Everyone</translation>
    </message>
    <message>
        <source>shareTopic</source>
        <translation>Sharing</translation>
    </message>
    <message>
        <source>forceVotePermit</source>
        <translation>Allow</translation>
    </message>
    <message>
        <source>forceVotedeny</source>
        <translation>No</translation>
    </message>
    <message>
        <source>forceVoteResTitle</source>
        <translation>Vote title (up to 30 characters)</translation>
    </message>
    <message>
        <source>postfail</source>
        <translation>could not be launched</translation>
    </message>
    <message>
        <source>voteHour</source>
        <translation>h</translation>
    </message>
    <message>
        <source>minute</source>
        <translation>min</translation>
    </message>
    <message>
        <source>votePrivace</source>
        <translation>privacy</translation>
    </message>
    <message>
        <source>votePublic</source>
        <translation>Public</translation>
    </message>
    <message>
        <source>voteAnoynmous</source>
        <translation>Anonymous</translation>
    </message>
    <message>
        <source>voteChoiceRes</source>
        <translation>Up to 15 choices</translation>
    </message>
    <message>
        <source>voteEndTimeInvalid</source>
        <translation>The end lies in the past</translation>
    </message>
    <message>
        <source>disableChatNoVote</source>
        <translation>This group is muted: only its manager and admins may launch a vote</translation>
    </message>
    <message>
        <source>deleteSuccess</source>
        <translation>Deleted</translation>
    </message>
    <message>
        <source>fail</source>
        <translation>failed</translation>
    </message>
    <message>
        <source>forceVoteReUpLoad</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>imgcannotoversix</source>
        <translation>The picture must be smaller than 6 MB</translation>
    </message>
    <message>
        <source>uploadFail</source>
        <translation>upload failed</translation>
    </message>
    <message>
        <source>selectpic</source>
        <translation>Choose a picture</translation>
    </message>
    <message>
        <source>picfiles</source>
        <translation>Pictures (*.png *.jpg *.jpeg *.bmp *.gif)</translation>
    </message>
    <message>
        <source>alreadyVoted</source>
        <translation>Voted</translation>
    </message>
    <message>
        <source>plimsateam</source>
        <translation>Plimsa team</translation>
    </message>
    <message>
        <source>alreadyOver</source>
        <translation>Ended</translation>
    </message>
    <message>
        <source>deleteVoteNotice</source>
        <translation>A deleted vote cannot be restored. Delete it?</translation>
    </message>
    <message>
        <source>cannotSearchForOtherInfoForSelfOffLine</source>
        <translation>You are offline: other people&apos;s profiles cannot be shown</translation>
    </message>
    <message>
        <source>voteExportFailed</source>
        <translation>The vote&apos;s result could not be exported</translation>
    </message>
    <message>
        <source>checkoptiondetail</source>
        <translation>See who chose this option</translation>
    </message>
    <message>
        <source>offlinenooptiondetail</source>
        <translation>You are offline: the option&apos;s voters cannot be shown</translation>
    </message>
    <message>
        <source>votetheoption</source>
        <translation>Chosen by</translation>
    </message>
    <message>
        <source>votePictureSaveFailed</source>
        <translation>The picture could not be saved</translation>
    </message>
    <message>
        <source>loadFailedPlease</source>
        <translation>Loading failed, please</translation>
    </message>
    <message>
        <source>noVote</source>
        <translation>No votes yet</translation>
    </message>
    <message>
        <source>themecolor</source>
        <translation>Colour themes</translation>
    </message>
    <message>
        <source>themepersonality</source>
        <translation>Personal themes</translation>
    </message>
    <message>
        <source>skinSet</source>
        <translation>Themes</translation>
    </message>
    <message>
        <source>bubbleSet</source>
        <translation>Bubbles</translation>
    </message>
    <message>
        <source>bubbletip</source>
        <translation>Chat windows show these bubbles once bubble mode is on</translation>
    </message>
    <message>
        <source>enterpriseRegister</source>
        <translation>Sign up</translation>
    </message>
    <message>
        <source>return</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>plimsaTermsOfService</source>
        <translation>Terms</translation>
    </message>
    <message>
        <source>enterpriseName</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>enterpriseForShort</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>checkPassword</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>enterpriseNameFormRule</source>
        <translation>Use Chinese, letters, digits and </translation>
    </message>
    <message>
        <source>form</source>
        <translation> only</translation>
    </message>
    <message>
        <source>companyScale</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>companyLocation</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>industry</source>
        <translation>Industry</translation>
    </message>
    <message>
        <source>register</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>registerSuccess</source>
        <translation>Enterprise registered</translation>
    </message>
    <message>
        <source>beEnterpriseManagerTip</source>
        <translation>You are now its administrator</translation>
    </message>
    <message>
        <source>youCanLogin</source>
        <translation>Go to the</translation>
    </message>
    <message>
        <source>enterpriseManageBackground</source>
        <translation>admin site</translation>
    </message>
    <message>
        <source>manageEnterpriseInformation</source>
        <translation>to manage it</translation>
    </message>
    <message>
        <source>enterpriseNameTip</source>
        <translation>The full name on the business licence, at least 4 characters</translation>
    </message>
    <message>
        <source>enterpriseForShortTip</source>
        <translation>Your enterprise&apos;s code: letters and digits only</translation>
    </message>
    <message>
        <source>verifyPlimsaLoginPassword</source>
        <translation>Your sign-in password, to confirm it is you</translation>
    </message>
    <message>
        <source>registerMeansConsent</source>
        <translation>By registering you accept the</translation>
    </message>
    <message>
        <source>inputEnterpriseName</source>
        <translation>Enterprise name</translation>
    </message>
    <message>
        <source>pleaseInputTeamName</source>
        <translation>Code, e.g. acme</translation>
    </message>
    <message>
        <source>inputPlimsaLoginPassword</source>
        <translation>Your Plimsa password</translation>
    </message>
    <message>
        <source>enterpriseForShortRule</source>
        <translation>The code may hold letters and digits only</translation>
    </message>
    <message>
        <source>mustInputField</source>
        <translation>This field is required</translation>
    </message>
    <message>
        <source>inputNormalEnterpriseNameLengthString</source>
        <translation>The name needs at least 4 characters</translation>
    </message>
    <message>
        <source>inputNormalEnterpriseForShortLengthString</source>
        <translation>The code needs at least 2 characters</translation>
    </message>
    <message>
        <source>passwordEncryptFailed</source>
        <translation>The password could not be encrypted</translation>
    </message>
    <message>
        <source>checkPasswordError</source>
        <translation>Wrong password, please try again</translation>
    </message>
    <message>
        <source>currentNetCannotUsed</source>
        <translation>Network unavailable, try later</translation>
    </message>
    <message>
        <source>enterpriseNameHasRegistered</source>
        <translation>This name is already registered</translation>
    </message>
    <message>
        <source>enterpriseForShortHasRegistered</source>
        <translation>This code is already taken</translation>
    </message>
    <message>
        <source>plimsaTip</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>importPackageInPart</source>
        <translation>The package was imported only in part: it held too much for one import, or the disk is nearly full. %1</translation>
    </message>
</context>
<context>
    <name>QuickMsgNoticeWidget</name>
    <message>
        <source>回复</source>
        <translation>Reply</translation>
    </message>
</context>
<context>
    <name>SipPhoneMsgBox</name>
    <message>
        <source>接受</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>拒绝</source>
        <translation>Refuse</translation>
    </message>
    <message>
        <source>查看</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Receive</source>
        <translation>Receive</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Reject</translation>
    </message>
</context>
<context>
    <name>SmallMsgBox</name>
    <message>
        <source>消息盒子</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>取消闪烁</source>
        <translation>Ignore all</translation>
    </message>
    <message>
        <source>查看全部</source>
        <translation>View all</translation>
    </message>
</context>
<context>
    <name>SysMessage</name>
    <message>
        <source>通知</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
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
<context>
    <name>UpdateIsSearching</name>
    <message>
        <source>软件升级</source>
        <translation>Software update</translation>
    </message>
    <message>
        <source>正在查询中......</source>
        <translation>Querying......</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>UserTipWidget</name>
    <message>
        <source>UserTipWidget</source>
        <translation>Tip</translation>
    </message>
</context>
<context>
    <name>VNCMsgBox</name>
    <message>
        <source>查看</source>
        <translation>View</translation>
    </message>
    <message>
        <source>接受</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>拒绝</source>
        <translation>Refuse</translation>
    </message>
    <message>
        <source>Receive</source>
        <translation>Receive</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Reject</translation>
    </message>
</context>
<context>
    <name>VoteDetailWidget</name>
    <message>
        <source>投票详情</source>
        <translation>Vote</translation>
    </message>
</context>
<context>
    <name>VoteInfoWidget</name>
    <message>
        <source>发起</source>
        <translation> launched</translation>
    </message>
    <message>
        <source>人</source>
        <translation> people</translation>
    </message>
    <message>
        <source>参与</source>
        <translation> took part</translation>
    </message>
    <message>
        <source>起止时间：</source>
        <translation>From </translation>
    </message>
    <message>
        <source>至</source>
        <translation> to </translation>
    </message>
    <message>
        <source>分享到论坛</source>
        <translation>Share to the forum</translation>
    </message>
    <message>
        <source>导出投票结果</source>
        <translation>Export the vote&apos;s result</translation>
    </message>
</context>
<context>
    <name>VoteItemListWidget</name>
    <message>
        <source>VoteItemListWidget</source>
        <translation>Vote options</translation>
    </message>
</context>
<context>
    <name>VoteMsgItemWidget</name>
    <message>
        <source>Form</source>
        <translation>Vote option</translation>
    </message>
</context>
<context>
    <name>VoteOptionDetail</name>
    <message>
        <source>VoteOptionDetail</source>
        <translation>Option voters</translation>
    </message>
    <message>
        <source>投票选项详情</source>
        <translation>Who chose this option</translation>
    </message>
    <message>
        <source>选项：</source>
        <translation>Option:</translation>
    </message>
    <message>
        <source>点击重试</source>
        <translation>Try again</translation>
    </message>
</context>
<context>
    <name>VotePicItemWidget</name>
    <message>
        <source>VotePicItemWidget</source>
        <translation>Picture option</translation>
    </message>
</context>
<context>
    <name>VoteWidget</name>
    <message>
        <source>投票</source>
        <translation>Votes</translation>
    </message>
    <message>
        <source>发起投票</source>
        <translation>New vote</translation>
    </message>
    <message>
        <source>我参与的投票</source>
        <translation>Votes I joined</translation>
    </message>
    <message>
        <source>我发起的投票</source>
        <translation>Votes I launched</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>try again</translation>
    </message>
</context>
<context>
    <name>favoiteUrlDialog</name>
    <message>
        <source>服务消息加载失败，服务消息不存在或网络原因请检查网络设置</source>
        <translation>The page could not be loaded: it no longer exists, or check your network settings</translation>
    </message>
    <message>
        <source>服务消息加载中,请稍等...</source>
        <translation>Loading the page, please wait...</translation>
    </message>
</context>
<context>
    <name>favoriteWidget</name>
    <message>
        <source>搜索收藏</source>
        <translation>Search favourites</translation>
    </message>
    <message>
        <source>暂无收藏内容</source>
        <translation>No favourites yet</translation>
    </message>
</context>
<context>
    <name>upGrade</name>
    <message>
        <source>在线升级</source>
        <translation>Online update</translation>
    </message>
    <message>
        <source>软件升级</source>
        <translation>Software update</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
