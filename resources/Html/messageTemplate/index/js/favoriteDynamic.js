// The saved feed post's page. The viewer calls the functions below; the
// HTML it inserts is read from messageObject.strNewLine, never passed as an
// argument. Clicks reach the viewer through messageObject.
//
// Markup from the post templates needs no script of its own: elements carry
// data attributes that the page acts on.
//   data-video-id, data-video-path, data-video-rotate   click plays the video
//   data-video-poster="<preview id>"                    poster picture, filled by updateVedioImg
//   data-vote-id, data-vote-name, data-vote-des         click opens the vote
//   data-share-link / data-service-link                 click opens the shared link / service page
//   data-topic-id                                       click opens the topic
//   data-friend-uid, data-friend-nick                   click asks for the user's posts
//   data-photo="<file name>"                            picture filled by updatePhoto
//   data-comments-of="<status id>"                      where the post's comments go
// Pictures of the post call loadPic(this) when they load, which marks them
// as enlargeable; emoticons call resizeImg(this).

var ENLARGE_MARK = '\u53cc\u51fb\u67e5\u770b\u539f\u56fe';

function bridge() {
    return window.messageObject || null;
}

function byId(id) {
    return document.getElementById(id);
}

function forEachElement(root, visit) {
    var all = (root || document).getElementsByTagName('*');
    for (var i = 0; i < all.length; ++i)
        visit(all[i]);
}

function elementsWith(attribute, value, root) {
    var found = [];
    forEachElement(root, function (element) {
        if (element.getAttribute(attribute) === value)
            found.push(element);
    });
    return found;
}

function closestWith(element, attribute) {
    for (var node = element; node && node.getAttribute; node = node.parentNode) {
        if (node.hasAttribute(attribute))
            return node;
    }
    return null;
}

function newLine() {
    var object = bridge();
    return object ? String(object.strNewLine) : '';
}

function showLoading(flag) {
    byId('loading').style.display = flag === '1' ? 'block' : 'none';
}

function showInfo(flag, text) {
    var info = byId('info');
    info.textContent = text;
    info.style.display = flag === '1' ? 'block' : 'none';
    if (flag === '1')
        byId('posts').innerHTML = '';
}

function postElement(statusId) {
    var post = document.createElement('div');
    post.className = 'post';
    post.setAttribute('data-status-id', statusId);
    post.innerHTML = newLine();
    return post;
}

// One post at a time: the post shown replaces the one before.
function appendMessage(statusId) {
    byId('info').style.display = 'none';
    var posts = byId('posts');
    posts.innerHTML = '';
    posts.appendChild(postElement(statusId));
}

function prependMessage() {
    byId('info').style.display = 'none';
    var posts = byId('posts');
    posts.insertBefore(postElement(''), posts.firstChild);
}

function commentHolder(id) {
    var holders = elementsWith('data-comments-of', id);
    if (holders.length)
        return holders[0];
    var posts = elementsWith('data-status-id', id, byId('posts'));
    return posts.length ? posts[0] : byId('posts');
}

// A comment shown again replaces its earlier copy; flag '1' puts a new one
// first.
function appendComment(id, flag, elementId) {
    var html = newLine();
    var earlier = elementsWith('data-comment-id', elementId);
    if (earlier.length) {
        earlier[0].innerHTML = html;
        return;
    }
    var comment = document.createElement('div');
    comment.className = 'comment';
    comment.setAttribute('data-comment-id', elementId);
    comment.innerHTML = html;
    var holder = commentHolder(id);
    if (flag === '1')
        holder.insertBefore(comment, holder.firstChild);
    else
        holder.appendChild(comment);
}

function refreshPic(id, url) {
    var images = document.images;
    for (var i = 0; i < images.length; ++i) {
        if (images[i].id === id)
            images[i].src = url;
    }
}

function updatePhoto(name, url) {
    var images = document.images;
    for (var i = 0; i < images.length; ++i) {
        if (images[i].getAttribute('data-photo') === name) {
            images[i].src = url;
            images[i].style.display = '';
        }
    }
}

function updateVedioImg(id, url) {
    elementsWith('data-video-poster', id).forEach(function (poster) {
        poster.src = url;
        poster.style.display = '';
    });
    elementsWith('data-video-id', id).forEach(function (video) {
        video.setAttribute('data-video-ready', '1');
    });
}

function selectAll(id) {
    var target = (id && byId(id)) || byId('posts');
    var range = document.createRange();
    range.selectNodeContents(target);
    var selection = window.getSelection();
    selection.removeAllRanges();
    selection.addRange(range);
}

function loadPic(image) {
    image.title = ENLARGE_MARK;
    image.className = 'enlargeable';
}

// Emoticons in post and comment texts call this as they load: drawn at
// text size unless the markup gives a size.
function resizeImg(image) {
    if (!image.getAttribute('width') && !image.style.width) {
        image.style.width = '24px';
        image.style.height = '24px';
    }
    image.style.verticalAlign = 'middle';
}

function idAround(element) {
    for (var node = element; node && node.getAttribute; node = node.parentNode) {
        if (node.id)
            return node.id;
    }
    return '';
}

document.addEventListener('mouseup', function (event) {
    var object = bridge();
    if (!object || event.button !== 2)
        return;
    var target = event.target;
    if (target.tagName === 'IMG' && target.className === 'enlargeable')
        object.slot_showImageMenu(target.src);
    else if (target !== document.documentElement)
        object.slot_showTextMenu(String(window.getSelection()), idAround(target));
}, false);

document.addEventListener('dblclick', function (event) {
    var object = bridge();
    var target = event.target;
    if (object && target.tagName === 'IMG' && target.title === ENLARGE_MARK)
        object.slot_viewImage(target.src);
}, false);

var CLICK_ACTIONS = [
    ['data-video-id', function (object, e) {
        object.slot_showVedio(e.getAttribute('data-video-id'), e.getAttribute('data-video-path') || '',
                              e.getAttribute('data-video-rotate') || '0');
    }],
    ['data-vote-id', function (object, e) {
        object.slot_showVoteDetail(e.getAttribute('data-vote-id'), e.getAttribute('data-vote-name') || '',
                                   e.getAttribute('data-vote-des') || '');
    }],
    ['data-share-link', function (object, e) { object.slot_showShareLink(e.getAttribute('data-share-link')); }],
    ['data-service-link', function (object, e) { object.slot_showShareService(e.getAttribute('data-service-link')); }],
    ['data-topic-id', function (object, e) { object.slot_showShareTopic(e.getAttribute('data-topic-id')); }],
    ['data-friend-uid', function (object, e) {
        object.slot_showFriendDynamic(e.getAttribute('data-friend-uid'), e.getAttribute('data-friend-nick') || '');
    }]
];

document.addEventListener('click', function (event) {
    var object = bridge();
    if (!object || event.button !== 0)
        return;
    for (var i = 0; i < CLICK_ACTIONS.length; ++i) {
        var element = closestWith(event.target, CLICK_ACTIONS[i][0]);
        if (element) {
            CLICK_ACTIONS[i][1](object, element);
            event.preventDefault();
            return;
        }
    }
}, false);
