#pragma once

#include "ai/model/images/InputImage.h"
#include "ai/model/responses/request/Role.h"
#include "ai/model/responses/request/input/Input.h"

namespace quorvo::QuorvoAIAPI::Responses {

namespace detail {

struct InputContentTypeCases {
  enum Case { text, image, file, unsupported };
  static constexpr Spelling<Case> spellings[] = {
      {text, "input_text"},
      {image, "input_image"},
      {file, "input_file"},
  };
};

}  // namespace detail

/// What someone says to the model.
struct Input::Message {
  /// One part of a message: `Message::Text`, `Message::Image`, `Message::File` or `Unsupported`.
  struct Content : TaggedUnion<ClosedEnum<detail::InputContentTypeCases>> {
    using ContentType = Kind;

    using TaggedUnion::TaggedUnion;
    static Content text(std::string text);
    static Content decode(const json::Decoder& in);
  };

  struct Text {
    static constexpr Content::ContentType type = Content::ContentType::text;
    std::string text;

    bool operator==(const Text&) const = default;
    static const json::Fields<Text> codingKeys;
  };

  struct Image;
  struct File;

  struct StatusCases {
    enum Case { inProgress, completed, incomplete, unsupported };
    static constexpr Spelling<Case> spellings[] = {
        {inProgress, "in_progress"},
        {completed, "completed"},
        {incomplete, "incomplete"},
    };
  };
  using Status = ClosedEnum<StatusCases>;

  static constexpr InputType type = InputType::message;
  std::optional<std::string> id;
  std::vector<Content> content;
  Role role;
  std::optional<Status> status;

  static const json::Fields<Message> codingKeys;
};

/// An image by its bytes, its URL or the identifier of an uploaded file.
struct Input::Message::Image {
  struct DetailCases {
    enum Case { high, low, auto_, unsupported };
    static constexpr Spelling<Case> spellings[] = {
        {high, "high"},
        {low, "low"},
        {auto_, "auto"},
    };
  };
  using Detail = ClosedEnum<DetailCases>;
  using ImageType = Images::Edit::InputImage::ImageType;

  static constexpr Content::ContentType type = Content::ContentType::image;
  Detail detail = Detail::auto_;
  /// The format of `data`; without one, the bytes go out as a JPEG.
  std::optional<ImageType> imageType;
  /// Travels as a data URL, unless there is an `imageURL`.
  std::optional<Data> data;
  /// Also holds a received data URL whose payload is not Base64.
  std::optional<URL> imageURL;
  std::optional<std::string> fileID;

  static Image fromData(Data data, ImageType imageType, Detail detail = Detail::auto_);
  static Image fromImageURL(URL imageURL, Detail detail = Detail::auto_);
  static Image fromFileID(std::string fileID, Detail detail = Detail::auto_);

  bool operator==(const Image&) const = default;
  static const json::Fields<Image> codingKeys;
};

/// A file by its bytes, its URL or the identifier that it was uploaded under.
struct Input::Message::File {
  static constexpr Content::ContentType type = Content::ContentType::file;
  std::optional<Data> fileData;
  std::optional<std::string> fileID;
  std::optional<URL> fileURL;
  std::optional<std::string> filename;

  static File data(Data fileData, std::string filename);
  static File fromFileURL(URL fileURL, std::string filename);
  static File fromFileID(std::string fileID);

  bool operator==(const File&) const = default;
  static const json::Fields<File> codingKeys;
};

}  // namespace quorvo::QuorvoAIAPI::Responses

namespace quorvo {

template <class T>
concept ModelInputMessageContentProtocol =
    QuorvoAIAPI::Item<T, QuorvoAIAPI::Responses::Input::Message::Content::ContentType>;

}  // namespace quorvo
