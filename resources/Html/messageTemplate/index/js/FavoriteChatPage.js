// The page of a saved chat record. The program appends one message or one
// file card at a time through the bridge object "messageObject" and keeps the
// card's download state up to date; the page reports clicks, menus and file
// operations back through the same object.

function bridge() {
    return window.messageObject;
}

function messageList() {
    return document.getElementById("messages");
}

function fileCards() {
    return document.querySelectorAll(".fileCard");
}

function forEachNode(nodes, action) {
    for (var i = 0; i < nodes.length; ++i)
        action(nodes[i]);
}

function fnAppendMessage() {
    var holder = document.createElement("div");
    holder.innerHTML = bridge() ? bridge().strNewLine : "";
    while (holder.firstChild) {
        var node = holder.firstChild;
        messageList().appendChild(node);
        if (node.nodeType === 1)
            prepareNode(node);
    }
    applyBubble();
}

function clearWeb() {
    messageList().innerHTML = "";
}

var bubbleEnabled = false;

function setBubbleEnabled(enabled) {
    bubbleEnabled = !!enabled;
    applyBubble();
}

function applyBubble() {
    forEachNode(document.querySelectorAll(".favoriteMessage"), function (message) {
        if (bubbleEnabled)
            message.classList.add("bubble");
        else
            message.classList.remove("bubble");
    });
}

var unitColor = "";
var downloadedIcon = "";

function changSkin(colour, iconUrl) {
    unitColor = colour;
    downloadedIcon = iconUrl;
    forEachNode(document.querySelectorAll(".UNITECLASS, .fileOperation, .fileCancel"), function (link) {
        link.style.color = colour;
    });
    forEachNode(document.querySelectorAll(".fileBarDone"), function (bar) {
        bar.style.background = colour;
    });
    forEachNode(fileCards(), function (card) {
        if (card.getAttribute("data-status") === "downloaded")
            card.querySelector(".fileStatusIcon").src = iconUrl;
    });
}

// A new file card starts in the state its first operation tells.
function prepareNode(node) {
    var cards = node.classList && node.classList.contains("fileCard") ? [node] : node.querySelectorAll(".fileCard");
    forEachNode(cards, function (card) {
        var downloaded = card.getAttribute("data-operation1") === "openFile";
        card.setAttribute("data-status", downloaded ? "downloaded" : "unDownloaded");
        showOperations(card, downloaded);
    });
}

function setOperation(card, slot, word, text) {
    var link = card.querySelector(".fileOperation[data-slot='" + slot + "']");
    link.setAttribute("data-operation", word);
    link.textContent = text;
}

function showOperations(card, downloaded) {
    var nameLink = card.querySelector(".fileNameLink");
    var id = encodeURIComponent(card.getAttribute("data-fileid"));
    if (downloaded) {
        setOperation(card, 1, "openFile", card.getAttribute("data-text-open"));
        setOperation(card, 2, "openFolder", card.getAttribute("data-text-openfolder"));
        nameLink.setAttribute("href", "filetransfer://urllink//" + id);
        card.classList.add("DRAGFILE");
    } else {
        setOperation(card, 1, "receive", card.getAttribute("data-text-receive"));
        setOperation(card, 2, "saveAs", card.getAttribute("data-text-saveas"));
        nameLink.removeAttribute("href");
        card.classList.remove("DRAGFILE");
    }
}

function updateFavoriteFileStatus(status, text, icon, path) {
    forEachNode(fileCards(), function (card) {
        card.setAttribute("data-status", status);
        card.setAttribute("data-localpath", path);
        card.querySelector(".fileStatus").textContent = text;
        var statusIcon = card.querySelector(".fileStatusIcon");
        statusIcon.src = icon;
        statusIcon.style.display = icon ? "inline" : "none";
        if (status !== "downloading") {
            showOperations(card, status === "downloaded");
            setText(card, ".fileProgress", "");
            setText(card, ".fileSpeed", "");
            card.querySelector(".fileBarDone").style.width = "0";
        }
    });
}

function setText(card, selector, text) {
    card.querySelector(selector).textContent = text;
}

function updateFavoriteFileProgress(percent) {
    forEachNode(fileCards(), function (card) {
        setText(card, ".fileProgress", percent === "" ? "" : percent + "%");
        card.querySelector(".fileBarDone").style.width = (percent === "" ? 0 : percent) + "%";
    });
}

function updateFavoriteFileSpeed(speed) {
    forEachNode(fileCards(), function (card) {
        setText(card, ".fileSpeed", speed);
    });
}

function picturesNamed(name) {
    var found = [];
    forEachNode(document.querySelectorAll("img"), function (img) {
        if (img.getAttribute("name") === name)
            found.push(img);
    });
    return found;
}

function fnFreshPicture(fileId, name, url) {
    forEachNode(picturesNamed(name), function (img) {
        img.classList.remove("pictureFailed");
        img.setAttribute("fileid", fileId);
        img.src = url;
    });
}

function downPicFailed(name, fileId) {
    forEachNode(picturesNamed(name), function (img) {
        img.setAttribute("fileid", fileId);
        img.classList.add("pictureFailed");
    });
}

function resizeImg(img) {
    img.classList.remove("pictureFailed");
}

// A picture whose file has gone is asked for once more.
function replaceErrImg(img) {
    img.classList.add("pictureFailed");
    var name = img.getAttribute("name");
    var fileId = img.getAttribute("fileid");
    if (!bridge() || !name || !fileId || img.getAttribute("data-asked"))
        return;
    img.setAttribute("data-asked", "1");
    bridge().slot_downloadPic("", "", name, fileId);
}

function selectedHtml() {
    var selection = window.getSelection();
    if (!selection || selection.rangeCount === 0 || selection.isCollapsed)
        return "";
    var holder = document.createElement("div");
    holder.appendChild(selection.getRangeAt(0).cloneContents());
    return holder.innerHTML;
}

function pictureSource(img) {
    return img ? img.getAttribute("src") : "";
}

// The picture as a small well-formed tag: the program reads it as XML.
function pictureTag(img) {
    var src = (img.getAttribute("src") || "").replace(/&/g, "&amp;").replace(/</g, "&lt;")
        .replace(/"/g, "&quot;").replace(/'/g, "&#39;");
    return '<img src="' + src + '"/>';
}

function pictureOf(target) {
    return target && target.tagName === "IMG" && !target.classList.contains("fileIcon")
        && !target.classList.contains("fileStatusIcon") ? target : null;
}

function cardOf(node) {
    while (node && !(node.classList && node.classList.contains("fileCard")))
        node = node.parentNode;
    return node;
}

document.addEventListener("mouseup", function (event) {
    if (event.button !== 2 || !bridge())
        return;
    var img = pictureOf(event.target);
    bridge().slot_htmlContextMenu("", img ? pictureTag(img) : "", selectedHtml());
});

document.addEventListener("click", function (event) {
    if (!bridge())
        return;
    var target = event.target;
    var card = cardOf(target);
    if (card && target.classList.contains("fileOperation")) {
        bridge().slot_onFileOperation(target.getAttribute("data-operation"), card.getAttribute("data-filename"),
                                      card.getAttribute("data-fileid"), card.getAttribute("data-localpath"),
                                      card.getAttribute("data-filesize"));
        return;
    }
    if (card && target.classList.contains("fileCancel")) {
        bridge().slot_onFileCanceled(card.getAttribute("data-fileid"));
        return;
    }
    bridge().slot_selectImage(pictureSource(pictureOf(target)));
});

document.addEventListener("dblclick", function (event) {
    var img = pictureOf(event.target);
    if (img && bridge())
        bridge().slot_showImage(pictureSource(img), "");
});

window.addEventListener("scroll", function () {
    if (!bridge())
        return;
    var body = document.body;
    if (body.scrollTop === 0)
        bridge().slot_scrollOnTop();
    bridge().slot_scroll(body.scrollTop + window.innerHeight >= body.scrollHeight);
});
